/*
 * Runs a command line that lists, renames or re-materials the records of scene and template files,
 * or exports their meshes. RunSceneTool parses the arguments, loads all the files into SceneFile
 * values and passes them to one command. The select, rename and replace-material commands work on
 * the JSON records alone, while export-obj builds the objects in a running engine, because meshes
 * may exist only there. Rename and replace-material change the loaded documents first and leave
 * the writing to Finish. Errors travel as Fail to RunSceneTool, which prints them and returns 1.
 */
#include "tools/scenetool/SceneTool.h"

#include <fnmatch.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/json/JsonRead.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/runtime/ObjectData.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Scene.h"
#include "tools/dev/BatchTools.h"
#include "tools/dev/GameObjectSelector.h"
#include "tools/dev/SaveMesh.h"

namespace fs = std::filesystem;
using engine::Json;

namespace {

// The USAGE delimiter is needed: the text holds a closing bracket followed by a quote, in the
// counter example, which would end a plain raw string there.
constexpr const char* kUsage = R"USAGE(usage: scenetool COMMAND [options] FILE...

Commands over scene and template files (assets/scenes/*.json, assets/resources/**/*.json):
  select            list the objects that match the selection
  rename            rename the selected objects: --to NAME ("*" in --from stands for the whole name),
                    --from TEXT --to TEXT (every occurrence), --suffix TEXT (appended once),
                    --trim-counter (drops a duplicate counter such as " (12)"), --child-count (Name:<children>)
  replace-material  --map OLD=NEW (repeatable, applied in order: A=B B=C turns A into C) on the
                    selected objects' MeshRenderer materials; OLD and NEW name Material objects of the file
  export-obj        --out FILE.obj: the selected objects' meshes in world space as Wavefront OBJ
                    (--children: their whole subtrees)

Selection (all given ones must hold):
  --type TYPE       has a component of this type or of a type derived from it (Transform: every object)
  --name GLOB       the object's name matches the pattern (* ? [..], case ignored)
  --parent WORD     the parent's name contains WORD (case ignored); root objects are kept
  --tag TAG         the tag equals TAG        --layer N     the layer is N

Options:
  --dry-run         report what would change, write nothing
  --project DIR     the project folder every path must stay inside (default: the current folder)
  --allow-outside   allow paths outside the project folder
Changed files are written atomically after the old file is kept as FILE.bak; a file that does not parse,
a selection that matches nothing or a path outside the project is an error (exit code 1), nothing written.
)USAGE";

// An empty string means that the test was not asked for. The layer is optional instead, because 0
// is a layer one can ask for.
struct Selection {
  std::string type, name, parent, tag;
  std::optional<int> layer;
  bool any() const { return !type.empty() || !name.empty() || !parent.empty() || !tag.empty() || layer; }
};

// The rename texts are optional so that an option given with an empty value differs from one not
// given: DoRename counts which of them are present.
struct Options {
  std::string command;
  std::vector<std::string> files;
  Selection sel;
  bool dryRun = false, allowOutside = false, children = false;
  fs::path project;
  // rename
  std::optional<std::string> from, to, suffix;
  bool trimCounter = false, childCount = false;
  // replace-material
  std::vector<std::pair<std::string, std::string>> maps;
  // export-obj
  std::string outPath;
};

// Carries the complete line to print, prefix included. It does not derive from std::exception, so
// RunSceneTool catches it separately.
struct Fail {
  std::string message;
};

// Brings ids to one text form, so that a parent written as "12" finds a record whose id is the
// number 12. A record without an id goes by its position in the list, so the third one is "2".
std::string IdText(const Json& v, size_t index) {
  if (v.is_string()) return v.get<std::string>();
  if (v.is_number_integer()) return std::to_string(v.get<long long>());
  if (v.is_null()) return std::to_string(index);
  return v.dump();
}

// One parsed file.
struct SceneFile {
  fs::path path;
  std::string header;  // the comment lines before the document, kept as they are
  Json doc;
  std::vector<std::string> ids, parents;  // per record; parent "" for a root
  std::map<std::string, size_t> byId;

  // Load has checked that "objects" is a list. Without that check the non-const access would
  // quietly add an empty entry to the document.
  Json& records() { return doc["objects"]; }
  const Json& records() const { return doc.at("objects"); }
  // A record without a name of its own goes by the last part of its template's path: "props/Truck"
  // gives "Truck".
  std::string name(size_t i) const {
    const Json& r = records()[i];
    if (r.contains("name") && r["name"].is_string()) return r["name"].get<std::string>();
    if (r.contains("template") && r["template"].is_string()) {
      std::string t = r["template"].get<std::string>();
      return t.substr(t.rfind('/') == std::string::npos ? 0 : t.rfind('/') + 1);
    }
    return "";
  }
  // Gives nothing for a root and also for a parent id that is not in this file, so both are
  // treated as roots by the callers.
  std::optional<size_t> parentIndex(size_t i) const {
    auto it = byId.find(parents[i]);
    if (parents[i].empty() || it == byId.end()) return std::nullopt;
    return it->second;
  }
  // Walks up the parents and puts each name in front. The set of visited records ends the walk if
  // parents form a loop: when A and B are each other's parent, the path of A is "B/A".
  std::string pathOf(size_t i) const {
    std::string p = name(i);
    std::set<size_t> seen{i};
    for (auto q = parentIndex(i); q && seen.insert(*q).second; q = parentIndex(*q)) p = name(*q) + "/" + p;
    return p;
  }
  // Counts direct children only, by going through all the records of the file.
  int childCount(size_t i) const {
    int n = 0;
    for (size_t k = 0; k < parents.size(); ++k)
      if (parents[k] == ids[i]) ++n;
    return n;
  }
};

// Resolves links and ".." in the part of the path that exists and accepts a rest that does not,
// which an output file still to be written needs.
fs::path Resolve(const fs::path& p) { return fs::weakly_canonical(fs::absolute(p)); }

void CheckInside(const Options& o, const fs::path& p) {
  if (o.allowOutside) return;
  const fs::path root = Resolve(o.project), full = Resolve(p);
  // The paths are compared part by part, not as text: with the root /work/game, the path
  // /work/game2/a.json differs at the second part and is refused. Reaching the root's end means
  // that all of its parts matched.
  auto [a, b] = std::mismatch(root.begin(), root.end(), full.begin(), full.end());
  if (a != root.end())
    throw Fail{"scenetool: " + p.string() + " is outside the project folder " + root.string() +
               " (--allow-outside to allow it)"};
}

SceneFile Load(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw Fail{"scenetool: cannot read " + path.string()};
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string text = ss.str();
  SceneFile f;
  f.path = path;
  // The comment lines at the top (a generator's note) are written back as they were.
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    std::string_view line(text.data() + at, (end == std::string::npos ? text.size() : end) - at);
    // Leading spaces before the slashes are allowed. The first line that is not a comment, a blank
    // one too, ends the header.
    if (engine::Trim(line).substr(0, 2) != "//") break;
    at = end == std::string::npos ? text.size() : end + 1;
  }
  f.header = text.substr(0, at);
  engine::JsonError error;
  // The parser gets the whole text with the header still in it, so it has to accept comment lines.
  auto doc = engine::ParseJson(text, {}, &error);
  if (!doc) throw Fail{"scenetool: " + error.Describe(path.string()) + " (the file does not parse; nothing written)"};
  if (!doc->is_object() || !doc->contains("objects") || !(*doc)["objects"].is_array())
    throw Fail{"scenetool: " + path.string() + " has no \"objects\" list (not a scene or template file)"};
  f.doc = std::move(*doc);
  const Json& recs = f.records();
  for (size_t i = 0; i < recs.size(); ++i) {
    if (!recs[i].is_object()) throw Fail{engine::Format("scenetool: {0}: object {1} is not a record", path.string(), static_cast<int>(i))};
    // ids and parents get one entry per record, in the records' order, so an index from Select
    // fits all three lists.
    f.ids.push_back(IdText(recs[i].value("id", Json()), i));
    const Json parent = recs[i].value("parent", Json());
    f.parents.push_back(parent.is_null() ? std::string() : IdText(parent, i));
    // When two records share an id, the later one is found by it.
    f.byId[f.ids.back()] = i;
  }
  return f;
}

// Equal names match even if the registry does not know the type. A match through a base type needs
// both types registered.
bool TypeMatches(const std::string& have, const std::string& wanted) {
  if (have == wanted) return true;
  const engine::TypeInfo* h = engine::Registry::Find(have);
  const engine::TypeInfo* w = engine::Registry::Find(wanted);
  return h && w && h->IsA(*w);
}

// Two types are not looked up among the components: Transform holds for every record, and
// RectTransform is told by the record's "rect" entry.
bool HasType(const Json& record, const std::string& wanted) {
  if (wanted == "Transform") return true;
  if (wanted == "RectTransform") return record.contains("rect");
  if (!record.contains("components") || !record["components"].is_array()) return false;
  for (const Json& c : record["components"])
    if (c.is_object() && c.value("type", "") != "" && TypeMatches(c.value("type", ""), wanted)) return true;
  return false;
}

// The pattern has to cover the whole name: "wheel*" matches "Wheel_L" but not "BigWheel".
bool Glob(const std::string& pattern, const std::string& name) {
  return fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD) == 0;
}

// Returns record indices in file order. An empty selection keeps every record, which is why
// DoRename asks for any() first. Matches applies the same tests to live objects, so a change to
// one belongs in the other.
std::vector<size_t> Select(const SceneFile& f, const Selection& s) {
  std::vector<size_t> out;
  const Json& recs = f.records();
  for (size_t i = 0; i < recs.size(); ++i) {
    const Json& r = recs[i];
    if (!s.type.empty() && !HasType(r, s.type)) continue;
    if (!s.name.empty() && !Glob(s.name, f.name(i))) continue;
    if (!s.parent.empty()) {
      auto p = f.parentIndex(i);
      // Only a parent that was found can rule a record out, so roots pass this test.
      if (p && engine::ToUpperAscii(f.name(*p)).find(engine::ToUpperAscii(s.parent)) == std::string::npos) continue;
    }
    if (!s.tag.empty() && r.value("tag", std::string("Untagged")) != s.tag) continue;
    if (s.layer) {
      // A layer may be stored as a number or as a name, and a record without one is on layer 0.
      // Other kinds of value become -1, which --layer cannot ask for, since Parse takes 0 to 31
      // only.
      const Json l = r.value("layer", Json(0));
      const int layer = l.is_number_integer() ? l.get<int>() : (l.is_string() ? engine::LayerMask::NameToLayer(l.get<std::string>()) : -1);
      if (layer != *s.layer) continue;
    }
    out.push_back(i);
  }
  return out;
}

std::string Serialize(const SceneFile& f) {
  std::string s = f.header;
  // Load made sure that "objects" is there, so a size of one means it is the only key. With
  // further keys the short form would lose them, and the whole document is written instead.
  if (f.doc.size() == 1) {
    // One record a line, as the generators write them: a change shows as a one-line diff.
    s += "{\"objects\": [\n";
    const Json& recs = f.records();
    for (size_t i = 0; i < recs.size(); ++i) s += recs[i].dump() + (i + 1 < recs.size() ? ",\n" : "\n");
    s += "]}\n";
  } else {
    s += f.doc.dump(2) + "\n";
  }
  return s;
}

// Writes text over path: the old file kept as path.bak, the new one written to
// a temporary file beside it and renamed over the old one.
void WriteAtomic(const fs::path& path, const std::string& text, bool backup) {
  // The temporary file lies in the target's folder because a rename can replace a file in one step
  // only within a file system. The process id keeps parallel runs apart.
  const fs::path tmp = path.string() + ".tmp" + std::to_string(::getpid());
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << text;
    // Flushing here brings out write errors that would otherwise show only when the stream closes,
    // such as a full disk. The block then closes the file before it is renamed.
    out.flush();
    if (!out) {
      std::error_code ec;
      fs::remove(tmp, ec);
      throw Fail{"scenetool: cannot write " + tmp.string()};
    }
  }
  std::error_code ec;
  if (backup && fs::exists(path)) {
    // A copy, not a rename, so the file never goes missing under its own name. An older .bak is
    // overwritten: it holds the state before the latest write only.
    fs::copy_file(path, path.string() + ".bak", fs::copy_options::overwrite_existing, ec);
    if (ec) {
      fs::remove(tmp, ec);
      throw Fail{"scenetool: cannot keep a backup of " + path.string() + ": " + ec.message()};
    }
  }
  fs::rename(tmp, path, ec);
  if (ec) {
    std::error_code ec2;
    fs::remove(tmp, ec2);
    throw Fail{"scenetool: cannot replace " + path.string() + ": " + ec.message()};
  }
}

Options Parse(const std::vector<std::string>& args) {
  Options o;
  o.project = fs::current_path();
  // Moves the caller's index on to the value, so the loop does not read it as an option. The value
  // may begin with a dash.
  auto value = [&](size_t& i) -> std::string {
    if (i + 1 >= args.size()) throw Fail{"scenetool: " + args[i] + " needs a value"};
    return args[++i];
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--type") o.sel.type = value(i);
    else if (a == "--name") o.sel.name = value(i);
    else if (a == "--parent") o.sel.parent = value(i);
    else if (a == "--tag") o.sel.tag = value(i);
    else if (a == "--layer") {
      auto n = engine::ParseInt(value(i));
      if (!n || *n < 0 || *n > 31) throw Fail{"scenetool: --layer takes a number 0..31"};
      o.sel.layer = *n;
    } else if (a == "--dry-run") o.dryRun = true;
    else if (a == "--allow-outside") o.allowOutside = true;
    else if (a == "--children") o.children = true;
    else if (a == "--project") o.project = value(i);
    else if (a == "--from") o.from = value(i);
    else if (a == "--to") o.to = value(i);
    else if (a == "--suffix") o.suffix = value(i);
    else if (a == "--trim-counter") o.trimCounter = true;
    else if (a == "--child-count") o.childCount = true;
    else if (a == "--out") o.outPath = value(i);
    else if (a == "--map") {
      // The split is at the first "=", so A=B=C maps A to "B=C". Both sides must have at least one
      // character.
      std::string m = value(i);
      const size_t eq = m.find('=');
      if (eq == std::string::npos || eq == 0 || eq + 1 == m.size()) throw Fail{"scenetool: --map takes OLD=NEW, not " + m};
      o.maps.emplace_back(m.substr(0, eq), m.substr(eq + 1));
    } else if (a == "--help" || a == "-h") o.command = "help";
    else if (!a.empty() && a[0] == '-') throw Fail{"scenetool: unknown option " + a};
    else if (o.command.empty()) o.command = a;
    else o.files.push_back(a);
  }
  return o;
}

// ------------------------------------------------------------ the commands
int DoSelect(std::vector<SceneFile>& files, const Options& o, std::ostream& out) {
  // The count runs over all files, so a file without a match is fine as long as another one has
  // some.
  size_t total = 0;
  for (auto& f : files)
    for (size_t i : Select(f, o.sel)) {
      out << f.path.string() << "\t" << f.ids[i] << "\t" << f.pathOf(i) << "\n";
      ++total;
    }
  if (total == 0) throw Fail{"scenetool: no object matches the selection"};
  out << total << (total == 1 ? " object\n" : " objects\n");
  return 0;
}

// Commands call this after they have gone through all the files, so a Fail thrown during their
// work leaves the disk untouched. Files whose flag is not set are not rewritten and get no .bak.
int Finish(std::vector<SceneFile>& files, const std::vector<bool>& changed, const Options& o, std::ostream& out) {
  for (size_t k = 0; k < files.size(); ++k) {
    if (!changed[k]) continue;
    if (o.dryRun) {
      out << "would write " << files[k].path.string() << "\n";
    } else {
      WriteAtomic(files[k].path, Serialize(files[k]), true);
      out << "wrote " << files[k].path.string() << " (old file kept as " << files[k].path.string() << ".bak)\n";
    }
  }
  return 0;
}

int DoRename(std::vector<SceneFile>& files, const Options& o, std::ostream& out) {
  // The four ways of renaming exclude each other. --from is not counted, since it only narrows
  // --to.
  const int kinds = (o.to ? 1 : 0) + (o.suffix ? 1 : 0) + (o.trimCounter ? 1 : 0) + (o.childCount ? 1 : 0);
  if (kinds != 1) throw Fail{"scenetool: rename takes one of --to, --suffix, --trim-counter, --child-count"};
  if (!o.sel.any()) throw Fail{"scenetool: rename needs a selection (--type, --name, --parent, --tag or --layer)"};
  std::vector<bool> changed(files.size(), false);
  size_t matched = 0;
  for (size_t k = 0; k < files.size(); ++k) {
    SceneFile& f = files[k];
    // The selection is complete before the first rename in this file, so a new name cannot add or
    // drop objects halfway through.
    for (size_t i : Select(f, o.sel)) {
      ++matched;
      const std::string old = f.name(i);
      std::string now;
      // Without --from the pattern is "*", which stands for the whole name.
      if (o.to) now = MultipleRename::Renamed(old, o.from.value_or("*"), *o.to, false);
      else if (o.suffix) now = MultipleRename::Renamed(old, "", *o.suffix, true);
      else if (o.trimCounter) now = MultipleRename::TrimDuplicationTrail(old);
      else {
        // A count found in the name is cut off first, so running the command again replaces it and
        // does not add another. A name without one is kept whole: "Crate" with three children
        // becomes "Crate:3".
        const int at = GameObjectSelector::indexOfCountId(old);
        now = (at < 0 ? old : old.substr(0, static_cast<size_t>(at))) + ":" + std::to_string(f.childCount(i));
      }
      // The object still counts as matched, so a run with nothing left to rename succeeds and
      // writes nothing.
      if (now == old) continue;
      out << f.path.string() << "\t" << f.ids[i] << "\t" << old << " -> " << now << "\n";
      // For a record that was going by its template's name, this adds a name of its own.
      f.records()[i]["name"] = now;
      changed[k] = true;
    }
  }
  if (matched == 0) throw Fail{"scenetool: no object matches the selection"};
  return Finish(files, changed, o, out);
}

int DoReplaceMaterial(std::vector<SceneFile>& files, const Options& o, std::ostream& out) {
  if (o.maps.empty()) throw Fail{"scenetool: replace-material needs at least one --map OLD=NEW"};
  Selection sel = o.sel;
  // Without --type only objects with a MeshRenderer are selected. With another type the selection
  // follows that type, but the loop below still changes MeshRenderer components only.
  if (sel.type.empty()) sel.type = "MeshRenderer";
  std::vector<bool> changed(files.size(), false);
  size_t matched = 0;
  for (size_t k = 0; k < files.size(); ++k) {
    SceneFile& f = files[k];
    // Material objects of the file by name: each name must be one object.
    std::map<std::string, std::vector<std::string>> materials;
    for (size_t i = 0; i < f.records().size(); ++i)
      if (HasType(f.records()[i], "Material")) materials[f.name(i)].push_back(f.ids[i]);
    // Renderers refer to materials by id while --map gives names, so each name has to lead to
    // exactly one Material object. None or several is an error, as the choice would be a guess.
    auto idOf = [&](const std::string& name) -> std::string {
      auto it = materials.find(name);
      if (it == materials.end()) throw Fail{"scenetool: " + f.path.string() + " has no Material object named \"" + name + "\""};
      if (it->second.size() > 1)
        throw Fail{"scenetool: " + f.path.string() + " has " + std::to_string(it->second.size()) +
                   " Material objects named \"" + name + "\""};
      return it->second.front();
    };
    std::vector<std::pair<std::string, std::string>> pairs;
    // The names are looked up for each file, so every file given must hold all the materials named
    // in the maps.
    for (auto& [a, b] : o.maps) pairs.emplace_back(idOf(a), idOf(b));
    for (size_t i : Select(f, sel)) {
      Json& rec = f.records()[i];
      if (!rec.contains("components")) continue;
      for (Json& c : rec["components"]) {
        if (!c.is_object() || !TypeMatches(c.value("type", ""), "MeshRenderer") || !c.contains("fields")) continue;
        // Renderers are counted whether or not a slot changes, so maps that replace nothing are
        // not an error.
        ++matched;
        Json& fields = c["fields"];
        // A reference is either an object with an id or the id as plain text. Other forms give an
        // empty id, and apply leaves such a slot as it is.
        auto slotId = [](const Json& ref) -> std::string {
          if (ref.is_object() && ref.contains("id")) return IdText(ref["id"], 0);
          if (ref.is_string()) return ref.get<std::string>();
          return "";
        };
        auto apply = [&](Json& ref) {
          std::string id = slotId(ref);
          if (id.empty()) return;
          std::vector<std::string> slots{id};
          std::vector<std::string> olds, news;
          // The maps are split into two lists of equal length, in the order given, and run over a
          // list with just this one slot. That order matters for chains such as A=B B=C.
          for (auto& [a, b] : pairs) olds.push_back(a), news.push_back(b);
          MaterialReplace::ReplaceAll(slots, olds, news);
          // An unchanged slot keeps the form it was written in. A changed one is written as an
          // object with a text id, even if it was plain text before.
          if (slots[0] == id) return;
          out << f.path.string() << "\t" << f.ids[i] << "\t" << f.pathOf(i) << ": material " << id << " -> " << slots[0] << "\n";
          ref = Json{{"component", "Material"}, {"id", slots[0]}};
          changed[k] = true;
        };
        if (fields.contains("material")) apply(fields["material"]);
        if (fields.contains("materials") && fields["materials"].is_array())
          for (Json& ref : fields["materials"]) apply(ref);
      }
    }
  }
  if (matched == 0) throw Fail{"scenetool: no MeshRenderer matches the selection"};
  return Finish(files, changed, o, out);
}

// Applies the tests of Select to an object in the running engine, where the type test asks for a
// component and the names and parents are the live ones. Here too, a root passes the --parent
// test.
bool Matches(engine::GameObject* g, const Selection& s) {
  if (!s.type.empty() && s.type != "Transform" && !g->GetComponent(s.type)) return false;
  if (!s.name.empty() && !Glob(s.name, g->name())) return false;
  if (!s.parent.empty()) {
    engine::GameObject* p = g->parentObject();
    if (p && engine::ToUpperAscii(p->name()).find(engine::ToUpperAscii(s.parent)) == std::string::npos) return false;
  }
  if (!s.tag.empty() && g->tag() != s.tag) return false;
  if (s.layer && g->layer() != *s.layer) return false;
  return true;
}

int DoExportObj(std::vector<SceneFile>& files, const Options& o, std::ostream& out, std::ostream& err) {
  if (o.outPath.empty()) throw Fail{"scenetool: export-obj needs --out FILE.obj"};
  CheckInside(o, o.outPath);
  engine::RuntimeOptions ro;
  ro.loadBuildList = false;
  // The project's own assets folder is used if there is one. Otherwise the runtime keeps its
  // default root.
  if (fs::exists(o.project / "assets")) ro.assetRoot = o.project / "assets";
  engine::Runtime::Init(std::move(ro));
  engine::Application::isPlaying(false);  // authoring mode: nothing plays
  // The scene's own log lines stay quiet; its warnings and errors (a missing
  // template, a bad field) are the tool's to report.
  engine::Debug::SetConsole(false);
  const int sink = engine::Debug::AddSink([&err](const engine::LogEntry& e) {
    if (e.type != engine::LogType::Log) err << e.message << "\n";
  });
  // Its destructor undoes the set-up on every way out from here, a thrown Fail included. It is
  // declared before the mesh list, so the list is destroyed first, while the runtime is still up.
  struct Shutdown {
    int sink;
    ~Shutdown() {
      engine::Debug::RemoveSink(sink);
      engine::Runtime::Shutdown();
      engine::Debug::SetConsole(true);
    }
  } shutdown{sink};
  std::vector<SaveMesh::MeshData> list;
  std::set<const engine::MeshFilter*> taken;
  // All files are built into the same runtime, so the selection below runs over their objects
  // together and the result is one OBJ.
  for (auto& f : files) {
    engine::BuildOptions bo;
    bo.file = f.path.string();
    engine::BuildObjects(f.doc, bo);
  }
  // One step: the starts run, and mesh makers build the meshes a file does not carry.
  engine::Runtime::Step();
  for (engine::GameObject* g : engine::GameObject::AllObjects(true)) {
    if (!Matches(g, o.sel)) continue;
    std::vector<engine::MeshFilter*> filters;
    if (o.children) filters = g->GetComponentsInChildren<engine::MeshFilter>(true);
    else if (auto* mf = g->GetComponent<engine::MeshFilter>()) filters.push_back(mf);
    for (engine::MeshFilter* mf : filters) {
      // With --children, an object can be reached through itself and through a selected ancestor.
      // The set lets each mesh into the file once.
      if (!taken.insert(mf).second) continue;
      if (!mf->sharedMesh() || mf->sharedMesh()->vertices.empty())
        throw Fail{"scenetool: " + mf->transform()->GetPath() + " has a mesh with no vertices (nothing written)"};
      list.push_back(SaveMesh::MeshData{mf->transform(), mf->sharedMesh()});
    }
  }
  if (list.empty()) throw Fail{"scenetool: no object with a mesh matches the selection"};
  size_t vertices = 0, faces = 0;
  // Three indices make one triangle: 36 indices count as 12 faces.
  for (auto& d : list) vertices += d.targetMesh->vertices.size(), faces += d.targetMesh->triangles().size() / 3;
  // A dry run still builds the objects and checks their meshes, so it reports the same selection
  // errors as a real one.
  if (o.dryRun) {
    out << "would write " << o.outPath << ": " << list.size() << " meshes, " << vertices << " vertices, " << faces << " faces\n";
    return 0;
  }
  // Written beside the target and renamed over it, so a failed export leaves no half file.
  const std::string tmp = o.outPath + ".tmp" + std::to_string(::getpid());
  if (!SaveMesh::MeshesToFile(list, tmp)) {
    std::error_code ec;
    fs::remove(tmp, ec);
    throw Fail{"scenetool: cannot write " + o.outPath};
  }
  // The material-library line names the file as the exporter was given it: name the final file.
  std::string text;
  {
    std::ifstream in(tmp, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    text = ss.str();
  }
  const std::string wrong = "mtllib ./" + tmp + ".mtl\n";
  // The line is replaced only if the text begins with exactly this one. Anything else is kept as
  // the exporter wrote it.
  if (text.rfind(wrong, 0) == 0) text = "mtllib ./" + o.outPath + ".mtl\n" + text.substr(wrong.size());
  std::error_code ec;
  fs::remove(tmp, ec);
  // WriteAtomic uses the same temporary name again, so the text was read into memory and the first
  // file removed before this call. An earlier OBJ is replaced without a .bak.
  WriteAtomic(o.outPath, text, false);
  out << "wrote " << o.outPath << ": " << list.size() << " meshes, " << vertices << " vertices, " << faces << " faces\n";
  return 0;
}

}  // namespace

int RunSceneTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  try {
    Options o = Parse(args);
    // Help that was asked for goes to the normal output with exit code 0. A missing command prints
    // the same text as an error and returns 1.
    if (o.command.empty() || o.command == "help") {
      (o.command.empty() ? err : out) << kUsage;
      return o.command.empty() ? 1 : 0;
    }
    static const std::set<std::string> known{"select", "rename", "replace-material", "export-obj"};
    if (!known.count(o.command)) throw Fail{"scenetool: unknown command " + o.command + " (--help lists them)"};
    if (o.files.empty()) throw Fail{"scenetool: " + o.command + " needs at least one scene or template file"};
    // Every file is checked and parsed before anything is written.
    std::vector<SceneFile> files;
    for (auto& p : o.files) {
      CheckInside(o, p);
      // Loading all files first means that a bad last file stops the run before an earlier one is
      // changed.
      files.push_back(Load(p));
    }
    if (o.command == "select") return DoSelect(files, o, out);
    if (o.command == "rename") return DoRename(files, o, out);
    if (o.command == "replace-material") return DoReplaceMaterial(files, o, out);
    // The check against the known commands leaves only export-obj here, so a new command needs its
    // own line above as well as an entry in that set.
    return DoExportObj(files, o, out, err);
  } catch (const Fail& f) {
    err << f.message << "\n";
    return 1;
  } catch (const std::exception& e) {
    // Takes what the libraries throw, such as file system errors or a JSON value of an unexpected
    // type.
    err << "scenetool: " << e.what() << "\n";
    return 1;
  }
}
