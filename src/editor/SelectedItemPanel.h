#pragma once
// The frame around the selected editor item: drag it to move the item, two handles turn it (freely
// or in steps), four handles stretch it along its own axes while the opposite edge stays put.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"

namespace rt {

class BoxCollider;
class Canvas;
class CameraScrollAndZoom;
class LevelItem;
class MyButton;
class RectTransform;

enum class ScalerDir : int32_t { Right = 0, Left = 1, Up = 2, Down = 3 };

class SelectedItemPanel : public Component {
    RT_COMPONENT(SelectedItemPanel)
public:
    void Fields(FieldVisitor& v) override {
        v("_cameraScrollAndZoom", _cameraScrollAndZoom);
        v("_selectedButton", _selectedButton);
        v("_collider", _collider);
        v("_rotators", _rotators);
        v("_rotatorButton", _rotatorButton);
        v("_snapRotatorButton", _snapRotatorButton);
        v("_scalers", _scalers);
        v("_scalerRButton", _scalerRButton);
        v("_scalerLButton", _scalerLButton);
        v("_scalerUButton", _scalerUButton);
        v("_scalerDButton", _scalerDButton);
        v("_rotationSnap", _rotationSnap);
    }
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void Show(LevelItem& levelItem);
    void Hide();
    LevelItem* Item() const { return _levelItem.Get(); }
    // A move, turn or stretch is under way.
    bool IsDragging() const { return _canMove || _canRotate || _canScale; }

    // What the handles do on press and release, also reachable without a pointer (tests, keys).
    void StartMove();
    void StartRotation(bool snapping);
    void StartScale(ScalerDir dir);
    void EndDrag();
    // One frame of the drag with the pointer at a world point.
    void Drag(Vector3 pointerWorld);

private:
    Vector3 PointerWorld() const;
    float PointerAngle(Vector3 pointerWorld) const;
    void Scale(Vector3 pointerWorld);
    void PlaceFrame();

    Ref<LevelItem> _levelItem;
    Ref<CameraScrollAndZoom> _cameraScrollAndZoom;
    Ref<MyButton> _selectedButton;
    Ref<BoxCollider> _collider;
    Ref<GameObject> _rotators;
    Ref<MyButton> _rotatorButton;
    Ref<MyButton> _snapRotatorButton;
    Ref<GameObject> _scalers;
    Ref<MyButton> _scalerRButton, _scalerLButton, _scalerUButton, _scalerDButton;
    int _rotationSnap = 15;
    Canvas* _canvas = nullptr;

    bool _canMove = false, _canRotate = false, _canScale = false, _isSnapping = false;
    Vector3 _lastPos, _lastScale, _lastMousePos;
    float _angleShift = 0;
    ScalerDir _scalerDir = ScalerDir::Right;
    std::vector<std::pair<Ref<MyButton>, EventHandle>> _handles;
};

}  // namespace rt
