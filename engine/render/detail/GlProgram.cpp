/*
 * Compiles a vertex and a fragment shader with the same defines, links them and looks uniforms up
 * by name. Build drops the old program and its cached locations first, so a failed rebuild leaves
 * the program invalid. Reset must run while the GL context is current, since the destructor frees
 * nothing.
 */
#include "engine/render/detail/GlProgram.h"

#include <vector>

#include "engine/core/Log.h"

namespace engine::render {

namespace {
// The #line directive makes line numbers in the info log count from the start of body, whatever
// the defines add above it. Returns 0 on failure.
GLuint Compile(std::string_view name, GLenum kind, std::string_view defines, std::string_view body) {
  std::string src = "#version 330 core\n" + std::string(defines) + "\n#line 1\n" + std::string(body);
  GLuint s = glCreateShader(kind);
  const char* p = src.c_str();
  glShaderSource(s, 1, &p, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    std::vector<char> log(static_cast<size_t>(std::max(len, 1)));
    glGetShaderInfoLog(s, len, nullptr, log.data());
    Debug::LogError("Shader \"" + std::string(name) + "\" (" + (kind == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                    ") does not compile: " + std::string(log.data()));
    glDeleteShader(s);
    return 0;
  }
  return s;
}
}  // namespace

GlProgram::~GlProgram() = default;  // freed by Reset() while the context lives

void GlProgram::Reset() {
  if (id_) glDeleteProgram(id_);
  id_ = 0;
  locations_.clear();
}

bool GlProgram::Build(std::string_view name, std::string_view vertex, std::string_view fragment,
                      std::string_view defines) {
  if (id_) glDeleteProgram(id_);
  id_ = 0;
  locations_.clear();
  // Both stages compile before either is checked, so one run logs the errors of both.
  GLuint vs = Compile(name, GL_VERTEX_SHADER, defines, vertex);
  GLuint fs = Compile(name, GL_FRAGMENT_SHADER, defines, fragment);
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return false;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  // GL keeps an attached shader until its program is deleted, so the names can go now, linked or
  // not.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetProgramiv(p, GL_INFO_LOG_LENGTH, &len);
    std::vector<char> log(static_cast<size_t>(std::max(len, 1)));
    glGetProgramInfoLog(p, len, nullptr, log.data());
    Debug::LogError("Shader \"" + std::string(name) + "\" does not link: " + std::string(log.data()));
    glDeleteProgram(p);
    return false;
  }
  id_ = p;
  return true;
}

// A missing uniform is cached as -1, which glUniform calls ignore. Set writes to the program in
// use, so Use() must come first.
GLint GlProgram::Loc(const char* uniform) {
  auto it = locations_.find(uniform);
  if (it != locations_.end()) return it->second;
  GLint l = id_ ? glGetUniformLocation(id_, uniform) : -1;
  locations_.emplace(uniform, l);
  return l;
}

}  // namespace engine::render
