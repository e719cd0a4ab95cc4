/*
 * Drives a simulated mouse and fingers over overlapping buttons and checks who receives each
 * event. The tests watch two things: click counters on the buttons, and a journal in which probed
 * objects note their events as "Name.Event" in order of arrival. Taking the journal also empties
 * it, so each check sees what happened since the last one. The cases cover what may stand between
 * pointer and target: other buttons, groups, masks, drags, canvas order and the world behind the
 * UI.
 */
#include <gtest/gtest.h>

#include "UiTestKit.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectMask2D.h"

namespace rt::test {
namespace {

using Journal = std::vector<std::string>;

class PointerRouting : public UiTest {
protected:
    void SetUp() override {
        canvas = MakeCanvas();
        // Back covers x 250 to 550 and Front 350 to 650. So x = 300 hits Back alone, 450 hits both
        // and 560 hits Front alone. Front is made later in the same canvas, which puts it on top.
        back = &MakeButton(canvas, "Back", {400, 300}, {300, 200});
        front = &MakeButton(canvas, "Front", {500, 300}, {300, 200});
        back->onClick.Add([this] { ++backClicks; });
        front->onClick.Add([this] { ++frontClicks; });
    }
    GameObject* canvas = nullptr;
    Button* back = nullptr;
    Button* front = nullptr;
    int backClicks = 0, frontClicks = 0;
};

TEST_F(PointerRouting, ClickReachesOnlyTheTopmostButtonAndNotTheWorldBehind) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    // Moved back along z so that the collider at the origin lies in front of the camera.
    cam->GetTransform().SetLocalPosition({0, 0, -10});
    cam->AddComponent<Camera>();
    // A world collider right behind both buttons (the screen centre is the world origin).
    GameObject* spot = GameObject::Create("Spot");
    spot->AddComponent<BoxCollider>().SetSize({20, 20, 1});
    // Only the world object is probed, so the buttons leave no entries in this journal.
    Probe(spot);
    Frame();

    Click({450, 300});  // where the buttons overlap
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(backClicks, 0);
    EXPECT_EQ(TakeJournal(), Journal{}) << "the world got nothing while the UI covered it";

    Click({300, 300});  // only the back button
    EXPECT_EQ(backClicks, 1);
    EXPECT_EQ(frontClicks, 1);

    Click({1200, 600});  // no UI: the collider behind takes it
    EXPECT_EQ(TakeJournal(), (Journal{"Spot.Enter", "Spot.Down", "Spot.Up", "Spot.Click"}));
    EXPECT_FALSE(UiSystem::Get().IsPointerOverUi());
    MouseTo({450, 300});
    EXPECT_EQ(TakeJournal(), Journal{"Spot.Exit"}) << "moving onto the UI leaves the world object";
    EXPECT_TRUE(UiSystem::Get().IsPointerOverUi());
}

TEST_F(PointerRouting, MouseEventsComeInOrder) {
    Probe(&front->GetGameObject());
    MouseTo({900, 600});
    MouseTo({560, 300});
    MouseButton(true);
    MouseButton(false);
    MouseTo({565, 305});
    MouseTo({900, 600});
    // The move from (560, 300) to (565, 305) leaves no entry: Enter comes once, on arrival, and
    // not for moves within the button.
    EXPECT_EQ(TakeJournal(), (Journal{"Front.Enter", "Front.Down", "Front.Up", "Front.Click", "Front.Exit"}));

    // Pressed on the button, released off it: the release still comes, the click does not.
    MouseTo({560, 300});
    MouseButton(true);
    MouseTo({900, 600});
    MouseButton(false);
    // Exit comes with the move and Up only with the release, sent to the button that was pressed
    // although the pointer is elsewhere. frontClicks is still 1 from the first click.
    EXPECT_EQ(TakeJournal(), (Journal{"Front.Enter", "Front.Down", "Front.Exit", "Front.Up"}));
    EXPECT_EQ(frontClicks, 1);
}

TEST_F(PointerRouting, TouchesEnterOnPressAndExitOnRelease) {
    Probe(&front->GetGameObject());
    Finger(0, {560, 300}, TouchPhase::Began);
    Finger(0, {561, 301}, TouchPhase::Moved);
    Finger(0, {561, 301}, TouchPhase::Ended);
    Frame();
    // A finger does not hover, so the press has to bring Enter before Down, and the release Exit
    // after Click. The move by one pixel neither adds an entry nor spoils the click.
    EXPECT_EQ(TakeJournal(), (Journal{"Front.Enter", "Front.Down", "Front.Up", "Front.Click", "Front.Exit"}));
    EXPECT_EQ(frontClicks, 1);
}

TEST_F(PointerRouting, EachFingerReleasesOnlyWhatItPressed) {
    Button& other = MakeButton(canvas, "Other", {1200, 300});
    int otherClicks = 0;
    other.onClick.Add([&] { ++otherClicks; });
    Probe(&front->GetGameObject());
    Probe(&other.GetGameObject());

    Finger(0, {560, 300}, TouchPhase::Began);   // finger 0 on Front
    Finger(1, {1200, 300}, TouchPhase::Began);  // finger 1 on Other
    Finger(0, {1210, 300}, TouchPhase::Moved);  // finger 0 slides onto Other...
    Finger(0, {1210, 300}, TouchPhase::Ended);  // ...and lifts there
    EXPECT_EQ(otherClicks, 0) << "a finger's release does not click what another finger pressed";
    EXPECT_EQ(frontClicks, 0);
    Finger(1, {1200, 300}, TouchPhase::Ended);
    EXPECT_EQ(otherClicks, 1);
    const Journal j = TakeJournal();
    // Counts are compared instead of the whole journal, because the order in which two fingers'
    // events interleave is not what matters here. Front still gets its Up, although finger 0
    // lifted over Other.
    EXPECT_EQ(std::count(j.begin(), j.end(), "Front.Up"), 1);
    EXPECT_EQ(std::count(j.begin(), j.end(), "Other.Up"), 1);
    EXPECT_EQ(std::count(j.begin(), j.end(), "Other.Click"), 1);
    EXPECT_EQ(std::count(j.begin(), j.end(), "Front.Click"), 0);
}

TEST_F(PointerRouting, NonInteractableButtonsTakeNothing) {
    front->SetInteractable(false);
    Click({560, 300});
    EXPECT_EQ(frontClicks, 0);
    EXPECT_EQ(backClicks, 0) << "the disabled button still covers what is behind it";
    EXPECT_EQ(front->CurrentState(), Selectable::SelectionState::Disabled);

    front->SetInteractable(true);
    CanvasGroup& group = front->GetGameObject().AddComponent<CanvasGroup>();
    group.SetInteractable(false);
    Click({560, 300});
    EXPECT_EQ(frontClicks, 0) << "a non-interactable group switches its buttons off";
    // IsInteractable takes the groups above into account, while Interactable returns the button's
    // own flag, which is still true.
    EXPECT_FALSE(front->IsInteractable());
    EXPECT_TRUE(front->Interactable());

    group.SetInteractable(true);
    group.SetBlocksRaycasts(false);
    // This point lies on both buttons, so once Front's group stops blocking, the press falls
    // through to Back.
    Click({450, 300});
    EXPECT_EQ(frontClicks, 0);
    EXPECT_EQ(backClicks, 1) << "a group that does not block lets the press through to the button below";
}

TEST_F(PointerRouting, ADragTakesThePressAwayFromTheButtonUnderIt) {
    GameObject* list = MakeBox(canvas, "List", {1200, 360}, {300, 600});
    // The list listens for drags and the item does not, so a drag that starts on the item goes to
    // its parent.
    Probe(list, kDragPointerEvents);
    Button& item = MakeButton(list, "Item", {150, 300});
    int clicks = 0;
    item.onClick.Add([&] { ++clicks; });
    Probe(&item.GetGameObject());

    // Within the threshold it is still a click.
    MouseTo({1200, 360});
    MouseButton(true);
    MouseTo({1205, 362});
    MouseButton(false);
    EXPECT_EQ(clicks, 1);
    // Drops the entries of the plain click so that the next check starts empty.
    TakeJournal();

    // The press lands where the mouse was left, at (1205, 362), and the drag distance counts from
    // there: 18 at the first move.
    MouseButton(true);
    MouseTo({1205, 380});  // past the threshold, still over the item
    MouseTo({1205, 395});
    MouseButton(false);
    EXPECT_EQ(clicks, 1);
    // The first move past the threshold does three things in turn: the list begins its drag, the
    // item is released early, and the list gets its first Drag. No Item.Click follows, even though
    // the button goes up over the item.
    EXPECT_EQ(TakeJournal(), (Journal{"Item.Down", "List.BeginDrag", "Item.Up", "List.Drag", "List.Drag",
                                      "List.EndDrag"}));
}

TEST_F(PointerRouting, MasksHideWhatLiesOutsideThem) {
    GameObject* view = MakeBox(canvas, "View", {1200, 360}, {200, 200});
    view->AddComponent<RectMask2D>();
    Button& inside = MakeButton(view, "Inside", {100, 100}, {100, 100});
    // The view reaches from y 260 to 460, and this button is centred on y = 360 + 200 = 560. It is
    // still active, so only the mask keeps the click and the raycast from finding it.
    Button& outside = MakeButton(view, "Outside", {100, 300}, {100, 100});  // above the view
    int in = 0, out = 0;
    inside.onClick.Add([&] { ++in; });
    outside.onClick.Add([&] { ++out; });
    Click({1200, 360});
    Click({1200, 560});
    EXPECT_EQ(in, 1);
    EXPECT_EQ(out, 0);
    EXPECT_EQ(UiSystem::Get().RaycastUi({1200, 560}), nullptr);
}

TEST_F(PointerRouting, HigherSortingOrderCanvasIsOnTop) {
    // Three buttons lie under (300, 300): Cover, Under and Back from the set-up. The sorting order
    // decides before the order of creation does, so Cover takes the click.
    GameObject* overlay = MakeCanvas("Overlay", 5);
    Button& cover = MakeButton(overlay, "Cover", {300, 300}, {200, 200});
    int covered = 0;
    cover.onClick.Add([&] { ++covered; });
    // Made after the overlay, in a lower canvas: still below it.
    GameObject* low = MakeCanvas("Low", 0);
    Button& under = MakeButton(low, "Under", {300, 300}, {200, 200});
    int underClicks = 0;
    under.onClick.Add([&] { ++underClicks; });
    Click({300, 300});
    EXPECT_EQ(covered, 1);
    EXPECT_EQ(underClicks, 0);
    EXPECT_EQ(backClicks, 0);
}

}  // namespace
}  // namespace rt::test
