// ragtumble-poses: lays a character out in each stored posture and writes the pose assets.
//   ragtumble-poses [character]     (default "Simple"; writes assets/Poses/...)
// Poses keep world positions, so the figure stands on the start platform: its lowest point at
// y = 5 with its root at x = 0.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "PoseTable.h"
#include "platform/core/AssetRoot.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "ragdoll/Doll.h"
#include "ragdoll/DollPart.h"
#include "ragdoll/DollPose.h"

namespace rt {
namespace {

constexpr float kPlatformTop = 5;

struct Hinge {
    DollPart* part;
    DollPart* parent;
    Vector3 anchor;           // own local
    Vector3 connectedAnchor;  // parent local, from the authored layout
};

// Takes each hinge's own anchor to world space and from there into the parent's space, which fixes
// where on the parent the part hangs. It has to read the layout as loaded, so main calls it before
// the first Arrange moves anything.
std::vector<Hinge> Hinges(Doll& doll) {
    std::vector<Hinge> out;
    for (auto& [name, ref] : doll.Parts()) {
        DollPart* part = ref.Get();
        HingeJoint* joint = part->GetComponent<HingeJoint>();
        // Parts without a hinge, or with one tied to no body, are left out. A connected body must
        // carry a DollPart, because parent is used right below.
        if (!joint || !joint->ConnectedBody()) continue;
        DollPart* parent = joint->ConnectedBody()->GetComponent<DollPart>();
        const Vector3 world = part->GetTransform().TransformPoint(joint->Anchor());
        out.push_back({part, parent, joint->Anchor(), parent->GetTransform().InverseTransformPoint(world)});
    }
    return out;
}

float ZOf(const Transform& t) { return t.EulerAngles().z; }

// Poses the doll from the trunk outwards: it turns spine1, hangs every hinged part on its parent,
// lowers or raises the whole figure onto the platform and finally places the arrow. The arrow
// comes last because its place depends on where the target part ended up.
void Arrange(Doll& doll, const poses::PoseSpec& spec, const std::vector<Hinge>& hinges) {
    Transform& root = doll.GetTransform();
    Transform& spine1 = doll.GetPart(Doll::Spine1)->GetTransform();
    spine1.SetRotation(Quaternion::Euler(0, 0, spec.bodyAngle));
    spine1.SetPosition(root.TransformPoint(Quaternion::Euler(0, 0, spec.bodyAngle) * spine1.LocalPosition()));
    // Parents first: place every part whose parent is placed, until all are.
    std::vector<const Hinge*> todo;
    for (const Hinge& h : hinges) todo.push_back(&h);
    // Spine1 was placed directly above and is the start of the chain; other parts can follow only
    // once their parent is in this list.
    std::vector<DollPart*> placed{doll.GetPart(Doll::Spine1)};
    while (!todo.empty()) {
        const size_t before = todo.size();
        for (auto it = todo.begin(); it != todo.end();) {
            const Hinge& h = **it;
            // A part listed before its parent waits for a later pass.
            if (std::find(placed.begin(), placed.end(), h.parent) == placed.end()) {
                ++it;
                continue;
            }
            Transform& t = h.part->GetTransform();
            const auto angle = spec.hinges.find(h.part->GetGameObject().Name());
            // Table angles are relative, so the parent's world angle is added. With the parent at
            // 90 and a table angle of 70 the part ends at 160; a part missing from the table takes
            // the parent's 90.
            t.SetRotation(Quaternion::Euler(0, 0, ZOf(h.parent->GetTransform()) + (angle == spec.hinges.end() ? 0 : angle->second)));
            const Vector3 target = h.parent->GetTransform().TransformPoint(h.connectedAnchor);
            // Shifts the part until its own anchor meets the point on the parent. The rotation
            // must be set before, since it moves the anchor in the world.
            t.SetPosition(t.Position() + (target - t.TransformPoint(h.anchor)));
            placed.push_back(h.part);
            it = todo.erase(it);
        }
        // A pass that places nothing means the rest does not connect to spine1. Without this exit
        // the loop would never end; those parts stay unposed.
        if (todo.size() == before) break;
    }
    // Down onto the platform.
    float lowest = 1e9f;
    for (auto& [name, ref] : doll.Parts())
        if (Collider* c = ref->GetComponent<Collider>()) lowest = std::min(lowest, c->GetBounds().min().y);
    // Leaves a gap of 0.005 above the platform. If the lowest collider point is at 3.2, the figure
    // goes up by 5.005 - 3.2 = 1.805.
    const Vector3 lift{0, kPlatformTop + 0.005f - lowest, 0};
    root.Translate(lift);

    Transform* arrow = doll.ArrowEnd();
    if (!arrow) return;
    arrow->GetGameObject().SetActive(spec.arrow);
    if (!spec.arrow) return;
    // The push is shared by every collider within 0.1 of the tip, so the tip sits just behind the
    // small of the back, clear of hips and hands: a thigh or a hand there takes as much of the push
    // as the whole trunk and is torn off at once.
    DollPart* target = doll.GetPart(spec.arrowPart);
    const Transform& t = target->GetTransform();
    const Collider* c = target->GetComponent<Collider>();
    const auto* capsule = dynamic_cast<const CapsuleCollider*>(c);
    // A capsule's radius is in local units and has to be scaled to the world; any other collider,
    // or none, counts as 0.1 thick.
    const float radius = capsule ? capsule->Radius() * t.LossyScale().x : 0.1f;
    const Vector3 centre = c ? c->GetBounds().center : t.Position();
    // The figure faces +x, so local -x is its back, and the part's rotation turns that direction
    // along with the posture.
    const Vector3 back = t.Rotation() * Vector3{-1, 0, 0};
    // The tip ends 0.065 outside the surface, which keeps the target within the 0.1 reach. With a
    // radius of 0.15 it lies 0.215 from the centre.
    arrow->SetPosition(centre + back * (radius + 0.065f));
    arrow->SetRotation(Quaternion::Euler(0, 0, spec.arrowAngle));
}

// Prints four decimals and strips what is not needed: 1.5 goes from "1.5000" to "1.5", and 2 from
// "2.0000" over "2." to "2". The decimal point stops the stripping, so 100 keeps its zeros. Values
// that would round to zero become a plain 0 without a sign.
std::string Num(float v) {
    if (std::fabs(v) < 5e-5f) v = 0;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4f", v);
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}

std::string Vec(Vector3 v) { return "[" + Num(v.x) + ", " + Num(v.y) + ", " + Num(v.z) + "]"; }

// Builds the asset text by hand. Names are inserted without escaping, so they must contain no
// quotes or backslashes, and the leading comment line means that a reader has to accept comments.
std::string PoseJson(const std::string& name, const DollPose& pose, const std::string& character) {
    std::ostringstream o;
    o << "// Written by tools/ragtumble-poses from its table, laid out on \"" << character << "\".\n";
    o << "{\n  \"name\": \"" << name << "\",\n  \"components\": [\n    {\n      \"type\": \"DollPose\",\n";
    o << "      \"_position\": " << Vec(pose.Position()) << ",\n      \"_angle\": " << Num(pose.Angle()) << ",\n";
    o << "      \"_names\": [";
    for (size_t i = 0; i < pose.Names().size(); ++i) o << (i ? ", " : "") << "\"" << pose.Names()[i] << "\"";
    o << "],\n      \"_positions\": [\n";
    for (size_t i = 0; i < pose.Positions().size(); ++i)
        o << "        " << Vec(pose.Positions()[i]) << (i + 1 < pose.Positions().size() ? "," : "") << "\n";
    o << "      ],\n      \"_angles\": [";
    for (size_t i = 0; i < pose.Angles().size(); ++i) o << (i ? ", " : "") << Num(pose.Angles()[i]);
    o << "]\n    }\n  ]\n}\n";
    return o.str();
}

}  // namespace
}  // namespace rt

int main(int argc, char** argv) {
    using namespace rt;
    const std::string character = argc > 1 ? argv[1] : "Simple";
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::setenv("RAGTUMBLE_AUDIO", "loopback", 0);
    // The audio settings above come before the engine is built. Their last argument, 0, keeps a
    // value that the caller's environment already has.
    Engine engine;
    engine.NewEmptyScene("Poses");
    GameObject* original = Resources::Load("Dolls/" + character);
    if (!original) return 1;
    GameObject* copy = Instantiate(*original);
    Doll* doll = copy->GetComponent<Doll>();
    const std::vector<Hinge> hinges = Hinges(*doll);
    GameObject* holder = GameObject::Create("pose");
    DollPose& pose = holder->AddComponent<DollPose>();
    for (const poses::PoseSpec& spec : poses::NoVehiclePoses()) {
        Arrange(*doll, spec, hinges);
        pose.Save(*doll);
        // Only the part after the folder becomes the object's name: "NoVehicle/01 Stand" gives "01
        // Stand", while the path keeps both.
        const std::string name = spec.file.substr(spec.file.find('/') + 1);
        const std::string path = AssetRoot() + "/Poses/" + spec.file + ".json";
        // The stream is a temporary, so the file is closed at the end of this statement. It
        // creates no directories; the target folder must exist already.
        std::ofstream(path) << PoseJson(name, pose, character);
        std::printf("%s\n", path.c_str());
    }
    return 0;
}
