#pragma once
// Reads object trees from JSON (comments allowed). A node:
//   { "name": "Doll", "active": true, "position": [x, y, z], "rotation": [x, y, z] (Euler degrees),
//     "scale": [x, y, z], "layer": "Default", "tag": "...",
//     "components": [ { "type": "Doll", "enabled": true, "_speed": 3, "Head": "@Body/head" } ],
//     "children": [ ...nodes... ] }
// or an instance of another template: { "template": "Props/Saw", "name": ..., "position": ...,
//   "components": [ { "type": "Saw", "_speed": 5 } ],   the root's first Saw ("index": n picks the
//                                                        n-th; a type the root lacks is added)
//   "children": [ ...new nodes... ],
//   "overrides": { "Blade/Hum": { "position": ..., "active": false, "children": [ ... ],
//                  "components": [ { "type": "AudioSource", "index": 1, "volume": 0.3 },
//                                  { "type": "Probe", "add": true } ] } } }
// Override paths are names inside the instance, through nested instances too. An override of an
// object, component or field that is not there fails the load, naming file, path and field.
// Reference fields take "@path" (names below the file's root node, "@" for the root itself; in a
// scene file "@Root/child"), a resource path ("Props/Saw") or null. Asset fields take a path.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"

namespace rt {

struct TemplateResult {
    std::unique_ptr<GameObject> root;
    std::string error;  // "file: what is wrong" when root is null
};

class TemplateLoader {
public:
    // A template file: one node.
    static TemplateResult LoadText(const std::string& text, const std::string& fileName);
    static TemplateResult LoadFile(const std::string& assetPath);
    // A scene file: { "objects": [ nodes ] }; all roots, or an error.
    static bool LoadSceneText(const std::string& text, const std::string& fileName,
                              std::vector<std::unique_ptr<GameObject>>& roots, std::string& error);
};

}  // namespace rt
