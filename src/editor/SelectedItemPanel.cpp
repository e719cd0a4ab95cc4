/*
 * Lets the player move, rotate and scale the selected item by handles on a frame drawn around it.
 * Pressing a handle records where the item and the pointer were and raises one drag flag; Update
 * then calls Drag, which works out the new transform from those records, and releasing any handle
 * clears the flags. Each pass ends in PlaceFrame, which maps the item's world position and size
 * onto the canvas. Show has to supply an item before anything moves.
 */
#include "editor/SelectedItemPanel.h"

#include <algorithm>
#include <cmath>

#include "camera/CameraScrollAndZoom.h"
#include "editor/LevelItem.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "ui/MyButton.h"

namespace rt {

RT_REGISTER_COMPONENT(SelectedItemPanel)

namespace {
// Scale never goes down to this; below it an item could vanish or turn inside out.
constexpr float MIN_SCALE = 1;

// Turns an angle of 0 to 360 into a signed one: 270 becomes -90, while 180 stays 180.
float AngleZ(const Transform& t) {
    float z = t.EulerAngles().z;
    return z > 180 ? z - 360 : z;
}
}  // namespace

void SelectedItemPanel::Awake() {
    _canvas = GetGameObject().GetComponentInParent<Canvas>();
    // Gives a handle its own action on press and the shared EndDrag on release. Both handles are
    // kept with their button for OnDestroy.
    auto wire = [this](MyButton* b, std::function<void()> down) {
        if (!b) return;
        _handles.emplace_back(b, b->AddOnDownListener(std::move(down)));
        _handles.emplace_back(b, b->AddOnUpListener([this] { EndDrag(); }));
    };
    wire(_selectedButton.Get(), [this] { StartMove(); });
    wire(_rotatorButton.Get(), [this] { StartRotation(false); });
    wire(_snapRotatorButton.Get(), [this] { StartRotation(true); });
    wire(_scalerRButton.Get(), [this] { StartScale(ScalerDir::Right); });
    wire(_scalerLButton.Get(), [this] { StartScale(ScalerDir::Left); });
    wire(_scalerUButton.Get(), [this] { StartScale(ScalerDir::Up); });
    wire(_scalerDButton.Get(), [this] { StartScale(ScalerDir::Down); });
}

void SelectedItemPanel::OnDestroy() {
    for (auto& [button, handle] : _handles)
        if (MyButton* b = button.Get()) {
            b->RemoveOnDownListeners(handle);
            b->RemoveOnUpListeners(handle);
        }
    _handles.clear();
}

void SelectedItemPanel::Show(LevelItem& levelItem) {
    _levelItem = &levelItem;
    GetGameObject().SetActive(true);
    if (GameObject* r = _rotators.Get()) r->SetActive(levelItem.IsRotatable());
    if (GameObject* s = _scalers.Get()) s->SetActive(levelItem.IsScalable());
    PlaceFrame();
}

void SelectedItemPanel::Hide() {
    _levelItem = nullptr;
    // Hiding in mid drag must drop the flags, or the next item shown would go on with the old
    // drag.
    _canMove = _canRotate = _canScale = _isSnapping = false;
    GetGameObject().SetActive(false);
}

Vector3 SelectedItemPanel::PointerWorld() const {
    CameraScrollAndZoom* scroll = _cameraScrollAndZoom.Get();
    Camera* cam = scroll ? scroll->Camera() : nullptr;
    const Vector2 p = Input::MousePosition();
    // Without a camera the raw screen position stands in for a world position.
    return cam ? cam->ScreenToWorldPoint({p.x, p.y, 0}) : Vector3{p.x, p.y, 0};
}

// Angle in degrees from the item's centre to the pointer. Callers must have checked that there is
// an item.
float SelectedItemPanel::PointerAngle(Vector3 pointer) const {
    const Vector3 at = _levelItem->GetTransform().Position();
    return std::atan2(pointer.y - at.y, pointer.x - at.x) * kRad2Deg;
}

void SelectedItemPanel::StartMove() {
    if (!_levelItem.Get()) return;
    const Transform& t = _levelItem->GetTransform();
    _lastPos = t.Position();
    _lastScale = t.LocalScale();
    _lastMousePos = PointerWorld();
    _canMove = true;
}

void SelectedItemPanel::StartRotation(bool snapping) {
    if (!_levelItem.Get()) return;
    _isSnapping = snapping;
    // Keeps the gap between pointer and item so that the item does not jump when grabbed. Pressed
    // at 50 degrees with the item at 20, the gap is 30; a pointer at 80 then turns the item to 50.
    _angleShift = PointerAngle(PointerWorld()) - AngleZ(_levelItem->GetTransform());
    _canRotate = true;
}

void SelectedItemPanel::StartScale(ScalerDir dir) {
    _scalerDir = dir;
    // Borrowed for its record of position, scale and pointer; the move flag it raises is taken
    // down again so that the item does not follow the pointer as well.
    StartMove();
    _canMove = false;
    _canScale = _levelItem.Get() != nullptr;
}

void SelectedItemPanel::EndDrag() { _canMove = _canRotate = _canScale = _isSnapping = false; }

void SelectedItemPanel::Update() {
    if (!_levelItem.Get()) return;
    if (IsDragging()) Drag(PointerWorld());
    else Drag(_lastMousePos);
}

void SelectedItemPanel::Drag(Vector3 pointer) {
    LevelItem* item = _levelItem.Get();
    if (!item) return;
    Transform& t = item->GetTransform();
    if (_canRotate) {
        float a = PointerAngle(pointer) - _angleShift;
        // The cast drops the remainder towards zero: with a snap of 15, 52 gives 45 and -52 gives
        // -45.
        if (_isSnapping) a = static_cast<float>(_rotationSnap * static_cast<int>(a / static_cast<float>(_rotationSnap)));
        t.SetEulerAngles({0, 0, a});
    }
    if (_canScale) Scale(pointer);
    // Keeps the offset the item was grabbed with: item at 3, pressed at 5, pointer now at 7 puts
    // it at 5. Otherwise the position is read after Scale, which may just have shifted it, so the
    // limits below cover that too.
    Vector3 target = _canMove ? pointer + (_lastPos - _lastMousePos) : t.Position();
    if (CameraScrollAndZoom* scroll = _cameraScrollAndZoom.Get()) {
        const Rect area = scroll->ScrollArea();
        target.x = std::clamp(target.x, area.x, area.xMax());
        target.y = std::clamp(target.y, area.y, area.yMax());
    }
    target.z = t.Position().z;
    if (!(target == t.Position())) t.SetPosition(target);
    PlaceFrame();
}

// Works from the scale and position recorded at the press, not from the last frame, so errors do
// not add up during a drag.
void SelectedItemPanel::Scale(Vector3 pointer) {
    LevelItem* item = _levelItem.Get();
    Transform& t = item->GetTransform();
    const float theta = AngleZ(t) / kRad2Deg;
    const float c = std::cos(theta), s = std::sin(theta);
    const Vector3 d = pointer - _lastMousePos;
    // With a locked aspect both axes grow and their changes are summed below, so a quarter of the
    // sum equals the half used for one axis.
    const float h = item->IsAspect() ? 0.25f : 0.5f;
    const bool horizontal = _scalerDir == ScalerDir::Right || _scalerDir == ScalerDir::Left;
    const float sign = (_scalerDir == ScalerDir::Right || _scalerDir == ScalerDir::Up) ? 1.0f : -1.0f;
    // Projects the pointer's travel onto the item's own turned axis, so only movement along the
    // handle's direction counts.
    const float along = horizontal ? d.x * c + d.y * s : -d.x * s + d.y * c;
    const float grow = sign * along;
    float x = _lastScale.x, y = _lastScale.y;
    if (horizontal) {
        x += grow;
        if (item->IsAspect()) y += grow;
    } else {
        y += grow;
        if (item->IsAspect()) x += grow;
    }
    // A size that reaches the minimum on either axis is dropped whole, so the item stays at its
    // last accepted size and place.
    if (x <= MIN_SCALE || y <= MIN_SCALE) return;
    // Shifts the centre by half the growth, so the opposite edge of a one-unit shape stays put.
    // Pulling the right handle by 1 from scale 2 gives scale 3 and moves the centre by 0.5; the
    // left handle gives -0.5.
    const float o = h * sign * ((x - _lastScale.x) + (y - _lastScale.y));
    const Vector3 centre = horizontal ? Vector3{_lastPos.x + o * c, _lastPos.y + o * s, _lastPos.z}
                                      : Vector3{_lastPos.x - o * s, _lastPos.y + o * c, _lastPos.z};
    t.SetPosition(centre);
    t.SetLocalScale({std::max(x, MIN_SCALE), std::max(y, MIN_SCALE), _lastScale.z});
}

void SelectedItemPanel::PlaceFrame() {
    LevelItem* item = _levelItem.Get();
    CameraScrollAndZoom* scroll = _cameraScrollAndZoom.Get();
    Camera* cam = scroll ? scroll->Camera() : nullptr;
    MyButton* frame = _selectedButton.Get();
    if (!item || !cam || !frame || !_canvas || cam->OrthographicSize() <= 0) return;
    RectTransform& canvasRect = _canvas->Rect();
    // Canvas units per world unit, as the orthographic size is half the view's height: a canvas
    // 720 high with a size of 5 gives 72.
    const float k = canvasRect.Size().y * 0.5f / cam->OrthographicSize();
    const Transform& t = item->GetTransform();
    const Vector3 screen = cam->WorldToScreenPoint(t.Position());
    Transform& ft = frame->GetTransform();
    ft.SetPosition({screen.x, screen.y, 0});
    ft.SetEulerAngles({0, 0, t.EulerAngles().z});
    // The frame hugs the item's own outline where it has a box, else its scale.
    Vector3 size = t.LossyScale();
    if (auto* box = item->GetComponent<BoxCollider>()) size = {size.x * box->Size().x, size.y * box->Size().y, size.z};
    const Vector2 frameSize{size.x * k, size.y * k};
    RectTransform::Of(frame->GetGameObject()).SetSizeDelta(frameSize);
    // The frame's own collider is resized along with it so that the area to press matches what is
    // drawn.
    if (BoxCollider* own = _collider.Get()) own->SetSize({frameSize.x, frameSize.y, own->Size().z});
}

}  // namespace rt
