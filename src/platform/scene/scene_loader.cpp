/*
 * Turns a scene's JSON text, with the files it includes, into one SceneDescription, or into an
 * Error naming the first fault met. The work goes in two passes over a flat node list: the first
 * walks files and objects, adds nodes and component entries and queues each component; the second
 * reads the queued bodies, so a reference may name an object that comes later or from another
 * file. Values are checked while parsing and kept as closures that write them into real components
 * once instances exist. Faults travel as thrown scene::Fault and become an Error in ReadScene,
 * which both entry points end in.
 */
#include "platform/scene/scene_loader.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <map>
#include <stdexcept>

#include "platform/components/animator.h"
#include "platform/core/file_read.h"
#include "platform/core/json_text.h"
#include "platform/scene/detail/scene_resources.h"
#include "platform/scene/scene_keys.h"
#include "platform/world/game_object.h"
#include "platform/world/object_path.h"
#include "platform/world/type_registry.h"

namespace pr {

using scene::Json;
using scene::Where;

namespace {

// One parsed file with its own resource tables. Names of materials, clips and the like are looked
// up in the table of the file that uses them, so two files may give the same name to different
// things.
struct FileScope {
    std::string name;            // as errors name it
    std::filesystem::path path;  // canonical; empty for a text
    Json doc;
    int includePoint = -1;  // the node this file's objects join; -1: the scene's roots
    std::map<std::string, std::shared_ptr<Material>> materials;
    std::map<std::string, std::shared_ptr<Mesh>> meshes;
    std::map<std::string, std::shared_ptr<Sprite>> sprites;
    std::map<std::string, std::shared_ptr<AnimationClip>> clips;
    std::map<std::string, std::shared_ptr<AnimatorController>> controllers;
};

// A component whose type is known and whose body waits for the second pass. The node and slot are
// indices because the vectors they index still grow. The pointers stay good because each FileScope
// sits in its own heap block and its document is left unchanged after parsing.
struct PendingComponent {
    int node;
    size_t slot;
    const FileScope* scope;
    const Json* json;
    Where at;
};

// Compared with the size of the include stack, which holds the top file if it has a path. A scene
// read from a file can thus be 16 files deep counting itself, while one read from a text can have
// 16 files below it.
constexpr int kMaxIncludeDepth = 16;

// The objects of a description as object_path.h sees them: -1 stands for the scene.
struct DescriptionTree {
    using Node = int;
    // A reference, so the tree is a cheap view made on the spot for one walk and must not outlive
    // the description.
    const SceneDescription& scene;

    Node Scene() const { return -1; }
    bool IsScene(Node n) const { return n < 0; }
    Node Parent(Node n) const { return scene.nodes[size_t(n)].parent; }
    template <class F>
    bool ForEachChild(Node n, F&& f) const {
        // The scene has no node of its own, so its children are the roots. The callback stops the
        // loop by returning true, and that result goes back to the caller.
        for (int c : n < 0 ? scene.roots : scene.nodes[size_t(n)].children)
            if (f(c, std::string_view(scene.nodes[size_t(c)].name))) return true;
        return false;
    }
};

// Holds the state of one parse: the description being built, the open files, the queue of
// components and the scene-wide claims and vertex count. Nothing is reset, so one Parser serves
// one Run. Fail and Expected do not return, and the code after them relies on that.
class Parser {
  public:
    Parser(const SceneLoadSettings& settings, const IncludeRedirect& redirect,
           const TypeRegistry& registry)
        : settings_(settings),
          redirect_(redirect),
          registry_(registry),
          out_(std::make_shared<SceneDescription>()) {}

    // Takes a file that is already parsed. The bodies are read after ReadFile has gone through
    // every include, when nodes and component slots no longer grow; that is what lets the second
    // pass hold plain references into them.
    std::shared_ptr<SceneDescription> Run(std::unique_ptr<FileScope> top) {
        out_->file = top->name;
        // A text has no path, so it takes no place on the stack and cannot be matched by the check
        // for a file that includes itself.
        if (!top->path.empty()) includeStack_.push_back(top->path);
        FileScope& scope = *files_.emplace_back(std::move(top));
        ReadFile(scope, -1);
        for (PendingComponent& pc : pending_) ReadComponentBody(pc);
        // A file included twice has two scopes but is listed once among the sources. A scene given
        // as text adds no entry of its own, though its includes do.
        for (const auto& f : files_)
            if (!f->path.empty() && std::find(out_->sources.begin(), out_->sources.end(),
                                              f->path) == out_->sources.end())
                out_->sources.push_back(f->path);
        return out_;
    }

    // Reads and parses a file of the scenes folder, for an include.
    std::unique_ptr<FileScope> Load(const std::string& relative, const Where& at) {
        // The name is resolved against the scenes folder, not against the folder of the including
        // file, so "a/b.json" means the same file wherever it is written.
        const Result<std::filesystem::path> inside = ResolveInside(settings_.scenesRoot, relative);
        if (!inside)
            (at / "include").Fail("expected a path inside the scenes folder: " + inside.error());
        const std::filesystem::path& path = *inside;
        auto scope = std::make_unique<FileScope>();
        // Errors in the included file use this name, which is the one after any redirect. The
        // scope is on the heap, so a Where may point at the name for the rest of the parse.
        scope->name = relative;
        scope->path = path;
        // The byte limit applies to each file by itself; the include depth and the other limits
        // bound the whole.
        const Result<std::string, FileReadFault> read =
            ReadWholeFile(path, SceneLimits::kFileBytes);
        if (!read) {
            switch (read.fault().kind) {
                case FileFault::Missing:
                    (at / "include").Fail("no scene file \"" + relative + "\"");
                case FileFault::Folder:
                    (at / "include")
                        .Fail("expected a scene file, got the folder \"" + relative + "\"");
                default:
                    (at / "include").Fail("\"" + relative + "\" " + read.fault().why);
            }
        }
        Parse(*scope, *read);
        return scope;
    }

    // Static so that ReadScene can parse the top text before a Parser exists. A syntax fault is
    // thrown with the file's name and the pointer to the spot, in the same form as faults found
    // later in the content.
    static void Parse(FileScope& scope, const std::string& text) {
        Result<scene::Json, JsonTextFault> parsed =
            ParseJsonText<scene::Json>(text, SceneLimits::kNesting);
        if (!parsed) throw scene::Fault(scope.name, parsed.fault().pointer, parsed.fault().what);
        scope.doc = std::move(*parsed);
    }

  private:
    // --- files and objects

    void ReadFile(FileScope& scope, int parent) {
        // The empty pointer stands for the document's root; each "/" step below adds a key or
        // index to it. The Where holds the address of the scope's name, not a copy.
        const Where at{&scope.name, ""};
        scene::CheckKeys(
            scope.doc, at,
            {"layers", "materials", "meshes", "sprites", "clips", "controllers", "objects"});
        // Layers come first because objects may name them, and ReadLayer looks names up at once.
        // The table is shared by the whole scene and fills in reading order: an object can use a
        // layer named by its own file, by a file that includes it or by an include read before it,
        // but not by an include further down.
        ReadLayers(scope.doc, at);
        ReadResources(scope, at);
        if (const Json* objects = scene::Member(scope.doc, "objects"))
            ReadObjects(scope, *objects, at / "objects", parent);
    }

    // "layers": {"8": "Ground", ...}. An included file may name more layers, or the same ones
    // again, but never one layer two ways or two layers one way.
    void ReadLayers(const Json& doc, const Where& at) {
        ForEachNamed(doc, "layers", at, [&](const std::string& key, const Json& j, const Where& w) {
            // The end pointer catches trailing characters: "8x" stops at "x" and is refused. A
            // number too large for long is clamped by strtol to its limit, which the range test
            // then refuses.
            char* end = nullptr;
            const long layer = std::strtol(key.c_str(), &end, 10);
            if (key.empty() || *end != '\0' || layer < 0 || layer >= LayerTable::kCount)
                w.Fail("expected a layer number from 0 to 31 as the key");
            const std::string name = scene::ReadString(j, w);
            // An empty string means the layer has no name yet. Once 8 is "Ground", a second "8":
            // "Ground" returns quietly, "8": "Water" fails here, and "9": "Ground" fails below
            // because NameToLayer gives 8.
            const std::string& had = out_->layers.LayerToName(int(layer));
            if (had == name) return;
            if (!had.empty()) w.Fail("layer " + key + " is already \"" + had + "\"");
            if (name.empty()) w.Fail("expected a layer name, got \"\"");
            if (out_->layers.NameToLayer(name) >= 0)
                w.Fail("\"" + name + "\" already names layer " +
                       std::to_string(out_->layers.NameToLayer(name)));
            out_->layers.SetName(int(layer), name);
        });
    }

    // A layer by number, or by a name of the scene's layer table.
    int ReadLayer(const Json& j, const Where& at) const {
        // Only a string is taken as a name. Any other value goes through OptInt, and an object
        // without the key gets layer 0.
        if (const Json* v = scene::Member(j, "layer"); v && v->is_string()) {
            const std::string name = v->get<std::string>();
            const int layer = out_->layers.NameToLayer(name);
            if (layer < 0) (at / "layer").Fail("no layer named \"" + name + "\" (see \"layers\")");
            return layer;
        }
        const int layer = scene::OptInt(j, "layer", 0, at);
        if (layer < 0 || layer > 31) (at / "layer").Fail("expected a layer from 0 to 31");
        return layer;
    }

    // Clips are read before controllers because a controller's states look their clips up in
    // scope.clips while it is read. Swapping the two would make every clip named by a controller
    // look missing.
    void ReadResources(FileScope& scope, const Where& at) {
        const Json& d = scope.doc;
        ForEachNamed(d, "materials", at, [&](const std::string& n, const Json& j, const Where& w) {
            scope.materials[n] = scene::ReadMaterial(j, w);
        });
        ForEachNamed(d, "meshes", at, [&](const std::string& n, const Json& j, const Where& w) {
            scope.meshes[n] = BuildMesh(j, w);
        });
        ForEachNamed(d, "sprites", at, [&](const std::string& n, const Json& j, const Where& w) {
            scope.sprites[n] = scene::ReadSprite(j, w, settings_.assetsRoot);
            // The key becomes the resource's own name here; an inline one passes through Lookup
            // and is not renamed by it.
            scope.sprites[n]->name = n;
        });
        ForEachNamed(d, "clips", at, [&](const std::string& n, const Json& j, const Where& w) {
            scope.clips[n] = scene::ReadClip(j, w);
            scope.clips[n]->name = n;
        });
        ForEachNamed(
            d, "controllers", at, [&](const std::string& n, const Json& j, const Where& w) {
                // A state may name a clip of this file or write one inline; Lookup settles which
                // and reports the fault at the clip's own place.
                auto c = scene::ReadController(j, w, [&](const Json& v, const Where& cw) {
                    return Lookup(scope.clips, v, cw, "clip", [](const Json& x, const Where& xw) {
                        return scene::ReadClip(x, xw);
                    });
                });
                c->name = n;
                scope.controllers[n] = c;
            });
    }

    // A mesh built from the file, within the scene's budget of vertices: one mesh is bounded by
    // its divisions, many of them only by this.
    std::shared_ptr<Mesh> BuildMesh(const Json& j, const Where& at) {
        auto mesh = scene::ReadMesh(j, at);
        // The count runs over the whole parse, included files and inline meshes too. It is checked
        // after the mesh is built, so the budget can be overrun by one mesh before the parse
        // stops.
        meshVertices_ += mesh->positions.size();
        if (meshVertices_ > SceneLimits::kMeshVertices)
            at.Fail("expected meshes of at most " + std::to_string(SceneLimits::kMeshVertices) +
                    " vertices in all, got more");
        return mesh;
    }

    // Calls f for each entry of an optional object, with a Where that ends in the entry's key. A
    // missing key means no entries, while a value of another shape is a fault.
    template <class F>
    static void ForEachNamed(const Json& doc, const char* key, const Where& at, F&& f) {
        const Json* m = scene::Member(doc, key);
        if (!m) return;
        scene::RequireObject(*m, at / key);
        for (auto it = m->begin(); it != m->end(); ++it) f(it.key(), *it, at / key / it.key());
    }

    // A resource by name from its file, or written inline.
    template <class T, class Read>
    static std::shared_ptr<T> Lookup(const std::map<std::string, std::shared_ptr<T>>& table,
                                     const Json& j, const Where& at, const char* kind,
                                     Read&& read) {
        // A string is a name, an object is an inline definition, anything else is a fault.
        // Components that use the same name share one instance; each inline definition is read
        // anew.
        if (j.is_string()) {
            auto it = table.find(j.get<std::string>());
            if (it == table.end())
                at.Fail(std::string("no ") + kind + " named \"" + j.get<std::string>() +
                        "\" in this file");
            return it->second;
        }
        if (j.is_object()) return read(j, at);
        at.Expected(std::string("the name of a ") + kind + " or an inline " + kind, j);
    }

    // Reads a list of objects, either the file's "objects" or an object's "children". An include
    // may stand anywhere in it, and the included objects take its place among the siblings because
    // parent is passed on unchanged.
    void ReadObjects(FileScope& scope, const Json& list, const Where& at, int parent) {
        scene::RequireArray(list, at);
        for (size_t i = 0; i < list.size(); ++i) {
            if (scene::Member(list[i], "include"))
                Include(list[i], at / i, parent);
            else
                ReadObject(scope, list[i], at / i, parent);
        }
    }

    void Include(const Json& j, const Where& at, int parent) {
        scene::CheckKeys(j, at, {"include"});
        // ReadObjects comes here only when it has seen the key, so the lookup finds a value.
        std::string relative = scene::ReadString(j["include"], at / "include");
        // The redirect comes before loading, so the cycle check, the sources and the error texts
        // see the replaced name.
        if (redirect_) relative = redirect_(relative);
        if (int(includeStack_.size()) >= kMaxIncludeDepth)
            (at / "include").Fail("includes nest deeper than " + std::to_string(kMaxIncludeDepth));
        auto scope = Load(relative, at);
        // Only files still being read count. A including B including A is refused, while A
        // including B twice is fine and adds B's objects twice.
        for (const auto& p : includeStack_)
            if (p == scope->path) (at / "include").Fail("\"" + relative + "\" includes itself");
        // Set before ReadFile queues the file's components, and read in the second pass as the
        // starting point of their plain paths.
        scope->includePoint = parent;
        includeStack_.push_back(scope->path);
        FileScope& s = *files_.emplace_back(std::move(scope));
        ReadFile(s, parent);
        // Must match the push above. A throw skips it, which does no harm because the throw ends
        // the whole parse.
        includeStack_.pop_back();
    }

    // Objects above `node`, and the node itself.
    int DepthOf(int node) const {
        // The scene itself, -1, has depth 0, a root 1 and its child 2. The loop ends because a
        // node is added after its parent, so each step goes to a smaller index.
        int depth = 0;
        for (int n = node; n >= 0; n = out_->nodes[size_t(n)].parent) ++depth;
        return depth;
    }

    void ReadObject(FileScope& scope, const Json& j, const Where& at, int parent) {
        // Reading, creating and destroying a scene go down the tree one call a level.
        if (DepthOf(parent) >= SceneLimits::kObjectDepth)
            at.Fail("expected objects nested at most " + std::to_string(SceneLimits::kObjectDepth) +
                    " deep (includes count too), got deeper");
        scene::CheckKeys(j, at, {"name", "active", "layer", "transform", "components", "children"});
        SceneDescription::Node node;
        const Json* name = scene::Member(j, "name");
        if (!name) at.Fail("an object needs \"name\"");
        node.name = scene::ReadString(*name, at / "name");
        // "/" separates the steps of a path, "#" starts a component's type name, and "." and ".."
        // are relative steps. An object with such a name could not be reached by a path.
        if (node.name.empty() || node.name.find_first_of("/#") != std::string::npos ||
            node.name == "." || node.name == "..")
            (at / "name").Expected("a name without \"/\" or \"#\"", *name);
        node.active = scene::OptBool(j, "active", true, at);
        node.layer = ReadLayer(j, at);
        if (const Json* t = scene::Member(j, "transform")) {
            const Where tw = at / "transform";
            scene::CheckKeys(*t, tw, {"position", "euler", "scale"});
            node.position = scene::OptVector3(*t, "position", {}, tw);
            node.euler = scene::OptVector3(*t, "euler", {}, tw);
            node.scale = scene::OptVector3(*t, "scale", {1, 1, 1}, tw);
        }
        // The node is stored before its components and children are read, since both refer to it
        // by index. Nodes therefore lie parent first: a root with children A and B, where A has a
        // child C, gives root 0, A 1, C 2, B 3.
        node.parent = parent;
        const int index = int(out_->nodes.size());
        out_->nodes.push_back(std::move(node));
        if (parent < 0)
            out_->roots.push_back(index);
        else
            out_->nodes[size_t(parent)].children.push_back(index);
        if (const Json* comps = scene::Member(j, "components")) {
            scene::RequireArray(*comps, at / "components");
            // The index is passed on, not a reference to the node, because reading children adds
            // nodes and can move the vector's storage.
            for (size_t i = 0; i < comps->size(); ++i)
                ReadComponentHead(scope, (*comps)[i], at / "components" / i, index);
        }
        if (const Json* children = scene::Member(j, "children"))
            ReadObjects(scope, *children, at / "children", index);
    }

    // First pass over a component: it settles the type and slot, so references and method lookups
    // work before any body is read. Other keys are left to ReadComponentBody.
    void ReadComponentHead(const FileScope& scope, const Json& j, const Where& at, int node) {
        scene::RequireObject(j, at);
        const Json* type = scene::Member(j, "type");
        if (!type) at.Fail("a component needs \"type\": a registered type name");
        const std::string name = scene::ReadString(*type, at / "type");
        const TypeInfo* info = registry_.Find(name);
        if (!info) (at / "type").Fail("unknown component type \"" + name + "\"");
        // With this check every type in the description has a create function, which Prototype and
        // CheckFits depend on.
        if (!info->create) (at / "type").Fail("\"" + name + "\" cannot be created from a scene");
        SceneDescription::ComponentEntry entry;
        entry.type = info;
        entry.enabled = scene::OptBool(j, "enabled", true, at);
        auto& comps = out_->nodes[size_t(node)].components;
        comps.push_back(std::move(entry));
        // The slot is the position just filled, so it follows the order of the "components" list.
        pending_.push_back({node, comps.size() - 1, &scope, &j, at});
    }

    // --- paths

    struct Target {
        // The default of -1 in both stands for no object; ReadReferenceList uses that pair for
        // null.
        int node = -1;
        int slot = -1;  // component slot, -1 for the object
    };

    // Resolves "a/b", "/a/b", "./a", "../a" (and "path#Type" when `component`).
    Target Resolve(const PendingComponent& pc, const std::string& text, const Where& at,
                   bool component) const {
        std::string path = text, typeName;
        if (component) {
            // The last "#" splits the text: "a/b#Animator" gives path "a/b" and type "Animator".
            // With "#Animator" the path is empty and is refused below; a component of the same
            // object is written ".#Animator".
            const auto hash = text.rfind('#');
            if (hash == std::string::npos)
                at.Fail("expected a component reference \"path#TypeName\", got \"" + text + "\"");
            path = text.substr(0, hash);
            typeName = text.substr(hash + 1);
        } else if (text.find('#') != std::string::npos) {
            at.Fail("expected an object path, got the component reference \"" + text + "\"");
        }
        if (path.empty()) at.Fail("expected a path, got \"" + text + "\"");
        // Plain paths start where the file's objects join the scene; "." and ".." start at
        // the component's own object.
        int node = pc.scope->includePoint;
        // rfind with position 0 tests just the start of the string, so a name such as ".lamp" is
        // still a plain path.
        if (path == "." || path == ".." || path.rfind("./", 0) == 0 || path.rfind("../", 0) == 0)
            node = pc.node;
        const PathResult<int> walked = WalkPath(DescriptionTree{*out_}, node, path);
        switch (walked.fault) {
            case PathFault::None:
                break;
            case PathFault::EmptyStep:
                at.Fail("\"" + text + "\" has an empty step");
            case PathFault::AboveRoots:
                at.Fail("\"" + text + "\" climbs above the scene's roots");
            case PathFault::NoChild:
                at.Fail("\"" + text + "\" does not lead to an object (no \"" +
                        std::string(walked.step) + "\" there)");
            case PathFault::TooLong:
                at.Fail("\"" + text + "\" has more than " + std::to_string(kMaxPathSteps) +
                        " steps");
        }
        // The walk can end at -1, the scene, which has no node entry, so it must be refused before
        // the index is used.
        node = walked.node;
        if (node < 0) at.Fail("\"" + text + "\" names the scene, not an object");
        Target t{node, -1};
        if (!component) return t;
        const auto& comps = out_->nodes[size_t(node)].components;
        // The type name must match exactly. If the object has several components of that type, the
        // first in its list is taken.
        for (size_t i = 0; i < comps.size(); ++i)
            if (comps[i].type->name == typeName) {
                t.slot = int(i);
                return t;
            }
        at.Fail("\"" + text + "\": the object has no " + typeName + " component");
    }

    // A component made only to ask what it is; never attached to a world.
    const Component& Prototype(const TypeInfo& type) {
        // Made at the first question about a type and kept for later ones. The map owns it through
        // a pointer, so the returned reference lasts as long as the parser.
        auto& p = prototypes_[&type];
        if (!p) p = type.create();
        return *p;
    }

    // --- components

    void ReadComponentBody(const PendingComponent& pc) {
        const Json& j = *pc.json;
        SceneDescription::ComponentEntry& entry = out_->nodes[size_t(pc.node)].components[pc.slot];
        // Gathers the common keys and those the type registered. The pointers borrow the
        // registry's strings and are used only for this check.
        std::vector<const char*> allowed{"type", "enabled", "fields"};
        for (const SceneKeyInfo& k : entry.type->sceneKeys) allowed.push_back(k.name.c_str());
        CheckKeysIn(j, pc.at, allowed);
        if (const Json* fields = scene::Member(j, "fields")) ReadFields(pc, entry, *fields);
        // The type's own keys, in the order it registered them.
        for (const SceneKeyInfo& k : entry.type->sceneKeys)
            if (const Json* v = scene::Member(j, k.name.c_str())) {
                // The context lives for this one read. Whatever must last goes into the entry's
                // apply list or the description's finish list.
                KeyContext context(*this, pc, entry, *v, pc.at / k.name, pc.at);
                k.read(context);
            }
    }

    static void CheckKeysIn(const Json& j, const Where& at,
                            const std::vector<const char*>& allowed) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            // Keys that begin with an underscore are passed over, so a component may carry a
            // "_note" of its own.
            if (!it.key().empty() && it.key()[0] == '_') continue;
            bool known = false;
            for (const char* a : allowed) known = known || it.key() == a;
            if (known) continue;
            std::string list;
            for (const char* a : allowed) list += std::string(list.empty() ? "" : ", ") + a;
            (at / it.key())
                .Fail("unknown key \"" + it.key() + "\" (expected one of: " + list + ")");
        }
    }

    void ReadFields(const PendingComponent& pc, SceneDescription::ComponentEntry& entry,
                    const Json& fields) {
        const Where at = pc.at / "fields";
        scene::RequireObject(fields, at);
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            const FieldInfo* f = entry.type->FindField(it.key());
            // A field without designerSet is treated like an unknown one and is left out of the
            // list of choices.
            if (!f || !f->designerSet) {
                std::string list;
                for (const auto& k : entry.type->fields)
                    if (k.designerSet) list += (list.empty() ? "" : ", ") + k.name;
                (at / it.key())
                    .Fail(entry.type->name + " has no field \"" + it.key() +
                          "\" (fields: " + (list.empty() ? "none" : list) + ")");
            }
            // The field's own write goes into the list before its check runs, so anything the
            // check adds through Apply comes after it.
            entry.apply.push_back(ReadField(pc, *f, *it, at / it.key()));
            if (const SceneKeyInfo* check = entry.type->FindFieldCheck(f->name)) {
                // The owner is "fields" here and the component for a type's own keys; it is the
                // place ClaimOnce reports for the first claim.
                KeyContext context(*this, pc, entry, *it, at / it.key(), at);
                check->read(context);
            }
        }
    }

    template <class T, class Read>
    static auto ListOf(Read read) {
        // Captures the element reader by value because the returned function outlives this call.
        return [read](const Json& v, const Where& at) { return scene::ReadList<T>(v, at, read); };
    }

    template <class T, class Read>
    static SceneDescription::Apply Store(const FieldInfo& f, const Json& v, const Where& at,
                                         Read read) {
        // The value is read now, so a bad one fails the parse. The closure keeps copies of the
        // value and the address function, needs neither the JSON nor the parser later, and can run
        // again for another instance.
        T value = read(v, at);
        auto address = f.address;
        return [address, value](Component& c, const SceneInstances&) {
            *static_cast<T*>(address(c)) = value;
        };
    }

    // The address function yields an untyped pointer, so the type given to Store must be the one
    // the field's kind stands for; a new kind needs its matching pair here.
    SceneDescription::Apply ReadField(const PendingComponent& pc, const FieldInfo& f, const Json& v,
                                      const Where& at) {
        using K = FieldKind;
        switch (f.kind) {
            case K::Bool:
                return Store<bool>(f, v, at, scene::ReadBool);
            case K::Int:
                return Store<int>(f, v, at, scene::ReadInt);
            case K::Float:
                return Store<float>(f, v, at, scene::ReadFloat);
            case K::String:
                return Store<std::string>(f, v, at, scene::ReadString);
            case K::Vector2:
                return Store<Vector2>(f, v, at, scene::ReadVector2);
            case K::Vector3:
                return Store<Vector3>(f, v, at, scene::ReadVector3);
            case K::Colour:
                return Store<Colour>(f, v, at, scene::ReadColour);
            case K::FloatList:
                return Store<std::vector<float>>(f, v, at, ListOf<float>(scene::ReadFloat));
            case K::IntList:
                return Store<std::vector<int>>(f, v, at, ListOf<int>(scene::ReadInt));
            case K::ColourList:
                return Store<std::vector<Colour>>(f, v, at, ListOf<Colour>(scene::ReadColour));
            case K::StringList:
                return Store<std::vector<std::string>>(f, v, at,
                                                       ListOf<std::string>(scene::ReadString));
            case K::ObjectRef:
            case K::TransformRef:
            case K::ComponentRef:
                return ReadReference(pc, f, v, at);
            case K::ObjectRefList:
            case K::ComponentRefList:
                return ReadReferenceList(pc, f, v, at);
        }
        at.Fail("a field of an unknown kind");
    }

    // Checks that the component at `t` fits field `f`.
    void CheckFits(const FieldInfo& f, const Target& t, const std::string& text, const Where& at) {
        const TypeInfo& type = *out_->nodes[size_t(t.node)].components[size_t(t.slot)].type;
        // accepts asks a live component, which does not exist while parsing, so the type's
        // prototype answers. A field without accepts takes a component of any type.
        if (f.accepts && !f.accepts(Prototype(type)))
            at.Fail("\"" + text + "\" is a " + type.name + ", which field \"" + f.name +
                    "\" cannot hold");
    }

    SceneDescription::Apply ReadReference(const PendingComponent& pc, const FieldInfo& f,
                                          const Json& v, const Where& at) {
        auto address = f.address;
        // Null writes an empty handle, so it also clears a value the component set for itself.
        if (v.is_null())
            return [address](Component& c, const SceneInstances&) {
                *static_cast<Handle*>(address(c)) = Handle{};
            };
        // Object and transform references take a plain path; only a component reference needs the
        // "#TypeName" part.
        const bool component = f.kind == FieldKind::ComponentRef;
        if (!v.is_string())
            at.Expected(component ? "a component reference \"path#TypeName\" or null"
                                  : "an object path or null",
                        v);
        const std::string text = v.get<std::string>();
        const Target t = Resolve(pc, text, at, component);
        if (component) CheckFits(f, t, text, at);
        // A Ref holds nothing but the id of its target (an object's id for a transform).
        return [address, t](Component& c, const SceneInstances& in) {
            *static_cast<Handle*>(address(c)) =
                t.slot < 0 ? in.objects[size_t(t.node)]->handle()
                           : in.components[size_t(t.node)][size_t(t.slot)]->handle();
        };
    }

    SceneDescription::Apply ReadReferenceList(const PendingComponent& pc, const FieldInfo& f,
                                              const Json& v, const Where& at) {
        scene::RequireArray(v, at);
        const bool component = f.kind == FieldKind::ComponentRefList;
        std::vector<Target> targets;
        for (size_t i = 0; i < v.size(); ++i) {
            if (v[i].is_null()) {
                // Null keeps its place in the list: [null, "Door"] with Door as node 3 gives
                // targets {-1, -1} and {3, -1}, then an empty handle followed by Door's.
                targets.push_back({-1, -1});
                continue;
            }
            if (!v[i].is_string())
                (at / i).Expected(component ? "a component reference \"path#TypeName\" or null"
                                            : "an object path or null",
                                  v[i]);
            const std::string text = v[i].get<std::string>();
            targets.push_back(Resolve(pc, text, at / i, component));
            if (component) CheckFits(f, targets.back(), text, at / i);
        }
        // The list is handed over whole by the field's own assign function, even when it is empty.
        auto assign = f.assignList;
        return [assign, targets](Component& c, const SceneInstances& in) {
            std::vector<Handle> ids;
            for (const Target& t : targets)
                ids.push_back(t.node < 0 ? Handle{}
                              : t.slot < 0
                                  ? in.objects[size_t(t.node)]->handle()
                                  : in.components[size_t(t.node)][size_t(t.slot)]->handle());
            assign(c, ids);
        };
    }

    // --- the keys a type reads itself

    class KeyContext final : public SceneKeyReader {
      public:
        KeyContext(Parser& parser, const PendingComponent& pc,
                   SceneDescription::ComponentEntry& entry, const Json& value, Where at,
                   Where owner)
            : SceneKeyReader(value, std::move(at)),
              p_(parser),
              pc_(pc),
              entry_(entry),
              owner_(std::move(owner)) {}

        std::shared_ptr<Mesh> ReadMesh() override {
            return Lookup(pc_.scope->meshes, value(), at(), "mesh",
                          [&](const Json& x, const Where& w) { return p_.BuildMesh(x, w); });
        }
        std::shared_ptr<Material> ReadMaterial() override {
            return Lookup(pc_.scope->materials, value(), at(), "material", scene::ReadMaterial);
        }
        std::shared_ptr<Sprite> ReadSprite() override {
            return Lookup(pc_.scope->sprites, value(), at(), "sprite",
                          [&](const Json& x, const Where& w) {
                              return scene::ReadSprite(x, w, p_.settings_.assetsRoot);
                          });
        }
        std::shared_ptr<const AnimatorController> ReadController() override {
            const FileScope& scope = *pc_.scope;
            auto controller = Lookup(
                scope.controllers, value(), at(), "controller", [&](const Json& x, const Where& w) {
                    return scene::ReadController(x, w, [&](const Json& v, const Where& cw) {
                        return Lookup(scope.clips, v, cw, "clip", scene::ReadClip);
                    });
                });
            // Both checks depend on the object that uses the controller, so they run at each use,
            // even of a shared one. They need the finished tree, which the second pass has.
            p_.CheckTrackPaths(pc_, *controller, at());
            p_.CheckEventReceivers(pc_, *controller, at());
            return controller;
        }
        int ReadObject(const Json& path, const Where& where) override {
            // Gives a node index that ObjectName and ObjectOffers take. A text with "#" is
            // refused, since no component is asked for.
            return p_.Resolve(pc_, scene::ReadString(path, where), where, false).node;
        }
        const std::string& ObjectName(int node) const override {
            return p_.out_->nodes[size_t(node)].name;
        }
        const MethodInfo* ObjectOffers(int node, const std::string& name) const override {
            // Looks at the component entries, which the first pass completed, so the order of
            // component bodies does not matter. The first component with the method wins.
            for (const auto& c : p_.out_->nodes[size_t(node)].components)
                if (const MethodInfo* m = c.type->FindMethod(name)) return m;
            return nullptr;
        }
        void ClaimOnce(const std::string& what) override {
            // The claims cover the whole scene, included files too. emplace leaves an existing
            // entry alone, so the message can name the place of the first claim.
            auto [it, first] = p_.claims_.emplace(what, *owner_.file + " " + owner_.pointer);
            if (!first) at().Fail("a second " + what + " (the first is " + it->second + ")");
        }
        void Apply(SceneDescription::Apply apply) override {
            entry_.apply.push_back(std::move(apply));
        }
        void Finish(std::function<void(Component&)> finish) override {
            // Node and slot are copied because this context is gone by the time the closure runs,
            // and the description outlives the parser.
            const int node = pc_.node;
            const size_t slot = pc_.slot;
            p_.out_->finish.push_back([finish, node, slot](const SceneInstances& in) {
                finish(*in.components[size_t(node)][slot]);
            });
        }

      private:
        Parser& p_;
        const PendingComponent& pc_;
        SceneDescription::ComponentEntry& entry_;
        Where owner_;  // what a claim names: the component, or its "fields"
    };

    // Events call methods of the controller's own object; code may still add the component that
    // takes one, so a method nobody offers at load time is only a warning.
    void CheckEventReceivers(const PendingComponent& pc, const AnimatorController& controller,
                             const Where& at) {
        const auto& node = out_->nodes[size_t(pc.node)];
        for (const auto& state : controller.states) {
            // A state may have no clip; it has no events to check.
            if (!state.clip) continue;
            for (const auto& e : state.clip->events) {
                bool offered = false;
                for (const auto& c : node.components)
                    offered = offered || c.type->FindMethod(e.functionName);
                const std::string note = *at.file + ": " + at.pointer + ": clip \"" +
                                         state.clip->name + "\" calls " + e.functionName +
                                         ", which no component of \"" + node.name + "\" offers";
                // Two states that play the same clip would give the same text, so a note already
                // listed is not added again.
                if (!offered && std::find(out_->warnings.begin(), out_->warnings.end(), note) ==
                                    out_->warnings.end())
                    out_->warnings.push_back(note);
            }
        }
    }

    // Every track of every state must reach an object under the controller's own.
    void CheckTrackPaths(const PendingComponent& pc, const AnimatorController& controller,
                         const Where& at) {
        for (const auto& state : controller.states) {
            if (!state.clip) continue;
            for (const auto& track : state.clip->tracks) {
                // An empty path means the controller's own object, which needs no walk.
                if (track.path.empty()) continue;
                // The walk starts at the controller's object, not at the file's include point, so
                // track paths mean the same for every user of the clip.
                const bool reached = WalkPath(DescriptionTree{*out_}, pc.node, track.path).found();
                if (!reached)
                    at.Fail("clip \"" + state.clip->name + "\" of state \"" + state.name +
                            "\" animates \"" + track.path + "\", which is not under \"" +
                            out_->nodes[size_t(pc.node)].name + "\"");
            }
        }
    }

    // These three are borrowed and must outlive the parser; ReadScene keeps it as a temporary
    // within one call.
    const SceneLoadSettings& settings_;
    const IncludeRedirect& redirect_;
    const TypeRegistry& registry_;
    std::shared_ptr<SceneDescription> out_;
    // Keeps every file's document until the parse ends, since queued components point into them.
    std::deque<std::unique_ptr<FileScope>> files_;
    // The files now being read, outermost first; it serves both the depth limit and the cycle
    // check.
    std::vector<std::filesystem::path> includeStack_;
    std::vector<PendingComponent> pending_;
    std::map<const TypeInfo*, std::unique_ptr<Component>> prototypes_;
    std::map<std::string, std::string> claims_;  // what -> who claimed it first
    size_t meshVertices_ = 0;
};

// Gives the name used in errors: the path below the root if the file lies there, otherwise the
// path as given. With root /game/scenes, /game/scenes/a/b.json becomes "a/b.json", while for
// /game/c.json the relative path starts with ".." and the full path stays.
std::string DisplayName(const std::filesystem::path& file, const std::filesystem::path& root) {
    std::error_code ec;
    const auto canonical = std::filesystem::weakly_canonical(file, ec);
    const auto base = std::filesystem::weakly_canonical(root, ec);
    const auto rel = canonical.lexically_relative(base);
    if (!rel.empty() && *rel.begin() != "..") return rel.generic_string();
    return file.generic_string();
}

// The whole scene of `top` and what it includes, or the first fault met in them.
Result<std::shared_ptr<const SceneDescription>> ReadScene(const SceneLoadSettings& settings,
                                                          const IncludeRedirect& redirect,
                                                          std::unique_ptr<FileScope> top,
                                                          const std::string& text) {
    try {
        Parser::Parse(*top, text);
        // The parser and its documents are destroyed with this statement. The description can go
        // on without them because its closures hold copies, though its entries still point at the
        // registry's types.
        return std::shared_ptr<const SceneDescription>(
            Parser(settings, redirect, *settings.registry).Run(std::move(top)));
    } catch (const scene::Fault& f) {
        return Error{f.what()};
    }
}

}  // namespace

SceneLoader::SceneLoader(SceneLoadSettings settings) : settings_(std::move(settings)) {
    // Checked once here because ReadScene dereferences the registry without asking.
    if (!settings_.registry)
        throw std::invalid_argument("a scene loader needs the type registry it reads scenes by");
}

Result<std::shared_ptr<const SceneDescription>> SceneLoader::ParseFile(
    const std::filesystem::path& file) const {
    std::filesystem::path path = file;
    std::error_code ec;
    // The path as given comes first, and a relative one means the working directory. If
    // "town.json" exists both there and in the scenes folder, the former is read; the folder is
    // tried only when the first is not found.
    if (!std::filesystem::exists(path, ec) && path.is_relative() &&
        std::filesystem::exists(settings_.scenesRoot / path, ec))
        path = settings_.scenesRoot / path;
    const Result<std::string, FileReadFault> read = ReadWholeFile(path, SceneLimits::kFileBytes);
    if (!read) {
        switch (read.fault().kind) {
            case FileFault::Missing:
                // Errors before parsing show the path the caller gave, not the one under the
                // scenes folder.
                return Error{file.generic_string() + ": no such scene file"};
            case FileFault::Folder:
                return Error{file.generic_string() + ": expected a scene file, got a folder"};
            default:
                return Error{file.generic_string() + ": " + read.fault().why};
        }
    }
    const std::string& text = *read;
    auto top = std::make_unique<FileScope>();
    top->name = DisplayName(path, settings_.scenesRoot);
    // Made canonical so that it equals the path an include resolves to; the cycle check compares
    // paths for equality.
    top->path = std::filesystem::weakly_canonical(path, ec);
    return ReadScene(settings_, redirect_, std::move(top), text);
}

Result<std::shared_ptr<const SceneDescription>> SceneLoader::ParseText(
    const std::string& text, const std::string& name) const {
    // The path stays empty, so the text is not listed as a source. Its includes still resolve in
    // the scenes folder, and name serves for its errors and as the description's file.
    auto top = std::make_unique<FileScope>();
    top->name = name;
    return ReadScene(settings_, redirect_, std::move(top), text);
}

}  // namespace pr
