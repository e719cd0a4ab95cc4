/*
 * Sets up an engine with an empty scene for UI tests and turns simulated mouse and touch input
 * into frames. The mouse and finger helpers hand their state to Input and then run one frame, so a
 * test can check the result as soon as the call returns. A probe put on an object writes the
 * events it receives to one journal shared by the whole program, which the fixture empties at the
 * start of a test and TakeJournal drains. A canvas has to be made before the boxes placed on it.
 */
#pragma once
// A canvas of 1520 x 720 on a screen of the same size (scale 1: canvas units are pixels), boxes
// placed by their centre from the bottom-left, and a probe that writes the pointer events it
// takes into a journal, driven through the input module like a player would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/render/Window.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSystem.h"

namespace rt::test {

// The static inside an inline function is one object for all source files that include this
// header, built on first use.
inline std::vector<std::string>& UiJournal() {
    static std::vector<std::string> journal;
    return journal;
}

class PointerProbe : public Component, public IPointerHandler {
    RT_COMPONENT(PointerProbe)
public:
    // Returned as it stands by PointerEvents(), so a test picks the event kinds by setting it
    // through Probe().
    unsigned mask = kButtonPointerEvents;
    unsigned PointerEvents() const override { return mask; }
    void OnPointerDown(PointerEventData&) override { Note("Down"); }
    void OnPointerUp(PointerEventData&) override { Note("Up"); }
    void OnPointerClick(PointerEventData&) override { Note("Click"); }
    void OnPointerEnter(PointerEventData&) override { Note("Enter"); }
    void OnPointerExit(PointerEventData&) override { Note("Exit"); }
    void OnBeginDrag(PointerEventData&) override { Note("BeginDrag"); }
    void OnDrag(PointerEventData&) override { Note("Drag"); }
    void OnEndDrag(PointerEventData&) override { Note("EndDrag"); }
    void OnScroll(PointerEventData&) override { Note("Scroll"); }

private:
    // An object named "Play" journals a press as "Play.Down", so one list shows the order of
    // events across several probes.
    void Note(const char* what) { UiJournal().push_back(Name() + "." + what); }
};

class UiTest : public ::testing::Test {
protected:
    // The engine member is already built when this body runs. Window and Input get the same size,
    // so simulated positions and the drawn screen agree.
    UiTest() {
        Window::OpenHeadless(1520, 720);
        Input::SetScreenSize(1520, 720);
        engine.NewEmptyScene("UiTest");
        UiJournal().clear();
    }
    // Input is global and outlives the fixture; without the reset a held button or finger would
    // leak into the next test.
    ~UiTest() override { Input::Reset(); }

    GameObject* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<RectTransform>();
        go->AddComponent<CanvasScaler>();
        go->AddComponent<Canvas>().SetSortingOrder(sortingOrder);
        Canvas::ForceUpdateCanvases();
        return go;
    }
    // A rectangle anchored at its parent's bottom-left corner, placed by its centre.
    static GameObject* MakeBox(GameObject* parent, const std::string& name, Vector2 centre, Vector2 size) {
        GameObject* go = GameObject::Create(name, parent);
        RectTransform& rt = go->AddComponent<RectTransform>();
        // With both anchors on one corner the size delta is the full size: centre {760, 500} and
        // size {400, 60} cover x 560 to 960 and y 470 to 530.
        rt.SetAnchors({0, 0}, {0, 0});
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(centre);
        return go;
    }
    static Button& MakeButton(GameObject* parent, const std::string& name, Vector2 centre, Vector2 size = {200, 80}) {
        GameObject* go = MakeBox(parent, name, centre, size);
        go->AddComponent<UiImage>();
        return go->AddComponent<Button>();
    }
    static PointerProbe& Probe(GameObject* go, unsigned mask = kButtonPointerEvents) {
        PointerProbe& p = go->AddComponent<PointerProbe>();
        p.mask = mask;
        return p;
    }

    void Frame(int n = 1) { engine.RunFrames(n, 1.0f / 60); }
    void MouseTo(Vector2 p) {
        _mouse = p;
        // The held state goes along with the position, so a move between press and release arrives
        // as a drag.
        Input::SimulateMouse(p, _mouseDown);
        Frame();
    }
    void MouseButton(bool down) {
        _mouseDown = down;
        Input::SimulateMouseButton(0, down);
        Frame();
    }
    // Takes three frames, so the move, the press and the release are each processed separately.
    void Click(Vector2 p) {
        MouseTo(p);
        MouseButton(true);
        MouseButton(false);
    }
    void Finger(int id, Vector2 p, TouchPhase phase) {
        Input::SimulateTouch(id, p, phase);
        Frame();
    }
    static std::vector<std::string> TakeJournal() {
        std::vector<std::string> j = std::move(UiJournal());
        // A moved-from vector has no guaranteed content, so it is cleared explicitly.
        UiJournal().clear();
        return j;
    }

    Engine engine;
    Vector2 _mouse;
    bool _mouseDown = false;
};

}  // namespace rt::test
