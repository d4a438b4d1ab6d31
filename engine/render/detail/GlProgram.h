#pragma once
// A linked GL program built from GLSL 330 sources with a list of #defines
// (the compile-time variants), and a cache of its uniform locations. A shader
// that fails to compile or link logs its info log and leaves the program
// invalid (0); callers then draw nothing with it.
#include <string>
#include <string_view>
#include <unordered_map>

#include <epoxy/gl.h>
#include <glm/glm.hpp>

namespace engine::render {

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // name names the program in log lines. False (logged) on failure.
  bool Build(std::string_view name, std::string_view vertex, std::string_view fragment, std::string_view defines);
  bool valid() const { return id_ != 0; }
  void Reset();
  GLuint id() const { return id_; }
  void Use() const { glUseProgram(id_); }

  GLint Loc(const char* uniform);
  void Set(const char* u, int v) { glUniform1i(Loc(u), v); }
  void Set(const char* u, float v) { glUniform1f(Loc(u), v); }
  void Set(const char* u, const glm::vec2& v) { glUniform2fv(Loc(u), 1, &v.x); }
  void Set(const char* u, const glm::vec3& v) { glUniform3fv(Loc(u), 1, &v.x); }
  void Set(const char* u, const glm::vec4& v) { glUniform4fv(Loc(u), 1, &v.x); }
  void Set(const char* u, const glm::mat4& m) { glUniformMatrix4fv(Loc(u), 1, GL_FALSE, &m[0][0]); }

 private:
  GLuint id_ = 0;
  std::unordered_map<std::string, GLint> locations_;
};

}  // namespace engine::render
