// A mutator for scene files that edits the JSON instead of its bytes: most byte edits of a
// scene file give a text the JSON parser refuses, so they never reach the loader's checks. It
// parses one file of the input, changes a few values (numbers to edge values, strings and keys
// to names the registry knows, arrays and objects grown, cut or spliced from elsewhere in the
// file) and writes the file back. Inputs that are no JSON get libFuzzer's own byte mutations.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "platform/world/type_registry.h"
#include "platform/world/world.h"

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace {

using Json = nlohmann::json;
using Rng = std::minstd_rand;

// Deeper documents are left to byte mutations: writing them back recurses.
constexpr size_t kMaxDepth = 200;
constexpr size_t kMaxNodes = 20000;

// Names the loader gives meaning to: the format's own keys and every type, field, method and
// scene key of the registry.
const std::vector<std::string>& Dictionary() {
    static const std::vector<std::string> words = [] {
        std::vector<std::string> w = {
            "objects",        "name",   "active",  "layer",     "layers",     "transform",
            "position",       "euler",  "scale",   "children",  "components", "type",
            "enabled",        "fields", "include", "mesh",      "meshes",     "material",
            "materials",      "sprite", "sprites", "clip",      "clips",      "controller",
            "controllers",    "none",   "Ground",  "segments",  "rings",      "sides",
            "lengthSegments", "radius", "colour",  "main.json", "a.json",     "sub/b.json",
            "../main.json",   "/",      "",        "_note"};
        for (const pr::TypeInfo* type : pr::fuzz::QuietWorld().types().All()) {
            w.push_back(type->name);
            for (const auto& f : type->fields) w.push_back(f.name);
            for (const auto& m : type->methods) w.push_back(m.name);
            for (const auto& k : type->sceneKeys) w.push_back(k.name);
        }
        std::sort(w.begin(), w.end());
        w.erase(std::unique(w.begin(), w.end()), w.end());
        return w;
    }();
    return words;
}

Json EdgeNumber(Rng& rng) {
    static const double kValues[] = {0,           1,
                                     -1,          2,
                                     0.5,         -0.0,
                                     255,         256,
                                     1000,        4096,
                                     65536,       2147483647,
                                     2147483648., -2147483649.,
                                     4294967296., 9007199254740993.,
                                     3.4e38,      3.5e38,
                                     1e39,        -1e39,
                                     1e308,       -1e308,
                                     1e-45,       1e-320,
                                     1e-7,        100000,
                                     1e9};
    const double v = kValues[rng() % std::size(kValues)];
    if (std::abs(v) < 1e18 && v == static_cast<double>(static_cast<int64_t>(v)) && rng() % 2)
        return static_cast<int64_t>(v);
    return v;
}

Json ChangeNumber(const Json& j, Rng& rng) {
    const double v = j.get<double>();
    switch (rng() % 5) {
        case 0:
            return v * 2;
        case 1:
            return -v;
        case 2:
            return static_cast<int64_t>(rng() % 200) - 100;
        case 3:
            return v + 1;
        default:
            return EdgeNumber(rng);
    }
}

const std::string& Word(Rng& rng) {
    const auto& words = Dictionary();
    return words[rng() % words.size()];
}

Json RandomScalar(Rng& rng) {
    switch (rng() % 6) {
        case 0:
            return nullptr;
        case 1:
            return rng() % 2 == 0;
        case 2:
            return EdgeNumber(rng);
        case 3:
            return Json::array();
        case 4:
            return Json::object();
        default:
            return Word(rng);
    }
}

// Every node of the document with its depth, walked without recursion; false when the document
// is too deep for the writer.
bool Collect(Json& root, std::vector<Json*>& nodes) {
    std::vector<std::pair<Json*, size_t>> stack{{&root, 0}};
    while (!stack.empty() && nodes.size() < kMaxNodes) {
        auto [node, depth] = stack.back();
        stack.pop_back();
        if (depth > kMaxDepth) return false;
        nodes.push_back(node);
        if (node->is_structured())
            for (auto& child : *node) stack.push_back({&child, depth + 1});
    }
    return stack.empty();
}

void MutateNode(Json& node, const Json& donor, Rng& rng) {
    switch (rng() % 4) {
        case 0:
            node = donor;
            return;  // splice a copy of another node here
        case 1:
            node = RandomScalar(rng);
            return;
        default:
            break;
    }
    if (node.is_number()) {
        node = ChangeNumber(node, rng);
    } else if (node.is_string()) {
        const std::string s = node.get<std::string>();
        switch (rng() % 4) {
            case 0:
                node = s + "/" + Word(rng);
                break;
            case 1:
                node = std::string(rng() % 2 ? 300 : 5000, 'x');
                break;
            default:
                node = Word(rng);
                break;
        }
    } else if (node.is_boolean()) {
        node = !node.get<bool>();
    } else if (node.is_array()) {
        const size_t n = node.size();
        switch (rng() % 4) {
            case 0:
                if (n) node.erase(node.begin() + static_cast<long>(rng() % n));
                break;
            case 1:
                if (n) node.push_back(Json(node[rng() % n]));
                break;
            case 2:
                node.insert(node.begin() + static_cast<long>(n ? rng() % n : 0), donor);
                break;
            default:
                node = Json::array({node});
                break;
        }
    } else if (node.is_object()) {
        switch (rng() % 4) {
            case 0:
                if (!node.empty()) {
                    auto it = node.begin();
                    std::advance(it, static_cast<long>(rng() % node.size()));
                    node.erase(it);
                }
                break;
            case 1:
                if (!node.empty()) {  // rename a key
                    auto it = node.begin();
                    std::advance(it, static_cast<long>(rng() % node.size()));
                    Json value = *it;
                    node.erase(it);
                    node[Word(rng)] = std::move(value);
                }
                break;
            case 2:
                node[Word(rng)] = donor;
                break;
            default:
                node[Word(rng)] = RandomScalar(rng);
                break;
        }
    } else {
        node = Word(rng);
    }
}

// Mutates one file's JSON in place; false when it is no JSON or too deep to handle.
bool MutateJson(std::string& text, Rng& rng) {
    Json doc = Json::parse(text, nullptr, /*allow_exceptions*/ false);
    if (doc.is_discarded()) return false;
    const int edits = 1 + static_cast<int>(rng() % 3);
    for (int e = 0; e < edits; ++e) {
        std::vector<Json*> nodes;
        if (!Collect(doc, nodes)) return false;
        const Json donor = *nodes[rng() % nodes.size()];
        MutateNode(*nodes[rng() % nodes.size()], donor, rng);
    }
    std::vector<Json*> nodes;
    if (!Collect(doc, nodes)) return false;
    text = doc.dump(rng() % 4 == 0 ? 2 : -1, ' ', false, Json::error_handler_t::replace);
    return true;
}

}  // namespace

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize,
                                          unsigned int seed) {
    Rng rng(seed);
    if (rng() % 8 != 0) {
        auto files = pr::fuzz::SplitFiles(pr::fuzz::AsText(data, size));
        const size_t chosen = rng() % files.size();
        if (rng() % 16 == 0 && files.size() < 4) {
            // A new file for the tree target; the dictionary's file names lead includes to it.
            const std::string name = rng() % 2 ? "a.json" : "sub/b.json";
            files.push_back({name, R"({"objects": [{"name": "Added"}]})"});
        }
        if (MutateJson(files[chosen].text, rng)) {
            const std::string out = pr::fuzz::JoinFiles(files);
            if (out.size() <= maxSize) {
                std::memcpy(data, out.data(), out.size());
                return out.size();
            }
        }
    }
    return LLVMFuzzerMutate(data, size, maxSize);
}
