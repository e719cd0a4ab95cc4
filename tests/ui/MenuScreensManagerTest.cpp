/*
 * Builds a small canvas by hand and checks how the screen manager switches screens, keeps its
 * history and moves the backdrop and back button. The fixture fills the manager's serialized
 * fields through a field visitor, as there is no scene file to load them from. Show adds to the
 * history and ShowPrevious takes from it, while the fades run over the following frames. Tests
 * therefore check the current screen at once, but call Settle before checking what is visible.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "ui/MenuScreensManager.h"

namespace rt::test {
namespace {

class ScreenA : public BaseMenuScreen {
    RT_COMPONENT(ScreenA)
};
class ScreenB : public BaseMenuScreen {
    RT_COMPONENT(ScreenB)
};
// Exists to prove that Show<ScreenB>() compares the exact class and does not accept a subclass.
class ScreenBDerived : public ScreenB {
    RT_COMPONENT(ScreenBDerived)
};
class Plain : public BaseMenuScreen {
    RT_COMPONENT(Plain)
public:
    void Fields(FieldVisitor& v) override { BaseMenuScreen::Fields(v); }
};

// A manager with three screens: A and B ask for the backdrop, Plain does not.
class ScreensManager : public ::testing::Test {
protected:
    ScreensManager() {
        engine.NewEmptyScene("Menu");
        GameObject* root = GameObject::Create("Canvas");
        // The root stays inactive while the parts are added, so the manager does not start before
        // its references are set. It is activated last, and one frame then lets everything start.
        root->SetActive(false);
        back = &GameObject::Create("Backdrop", root)->AddComponent<UiImage>();
        back->SetColor({1, 1, 1, 0});
        back->GetGameObject().SetActive(false);
        button = &GameObject::Create("Back", root)->AddComponent<Button>();
        // The position while shown. Hidden, the button sits 500 further right, at x 1900.
        button->GetTransform().SetPosition({1400, 90, 0});
        a = &GameObject::Create("A", root)->AddComponent<ScreenA>();
        derived = &GameObject::Create("BD", root)->AddComponent<ScreenBDerived>();
        b = &GameObject::Create("B", root)->AddComponent<ScreenB>();
        plain = &GameObject::Create("P", root)->AddComponent<Plain>();
        SetShowBack(*plain, false);
        manager = &root->AddComponent<MenuScreensManager>();
        SetRefs();
        root->SetActive(true);
        Frame();
    }
    ~ScreensManager() override { Time::SetTimeScale(1); }

    // Finds the field by its serialized name and writes through the untyped pointer. The cast must
    // match the field's real type, and a renamed field would be skipped silently, leaving the flag
    // as it was.
    static void SetShowBack(BaseMenuScreen& s, bool on) {
        struct V : FieldVisitor {
            bool on;
            void Visit(const char* name, FieldRef f) override {
                if (std::string(name) == "_showBack") *static_cast<bool*>(f.ptr) = on;
            }
        } v;
        v.on = on;
        s.Fields(v);
    }
    void SetRefs() {
        struct V : FieldVisitor {
            ScreensManager* t;
            void Visit(const char* name, FieldRef f) override {
                const std::string n = name;
                // Reference fields are reached as RefBase first and then as the typed Ref, because
                // a void pointer has to be cast back to the type it was made from. The list below
                // is a plain vector and is cast directly.
                if (n == "_whiteBack") *static_cast<Ref<UiImage>*>(static_cast<RefBase*>(f.ptr)) = t->back;
                if (n == "_backButton") *static_cast<Ref<Button>*>(static_cast<RefBase*>(f.ptr)) = t->button;
                // The derived screen stands before B, so a search that accepted subclasses would
                // find it first and fail the exact match test.
                if (n == "_screens")
                    *static_cast<std::vector<Ref<BaseMenuScreen>>*>(f.ptr) = {t->a, t->derived, t->b, t->plain};
            }
        } v;
        v.t = this;
        manager->Fields(v);
    }
    void Frame(int n = 1) { engine.RunFrames(n, 1.0f / 60); }
    // 40 frames are about 0.67 s, enough for a half-second fade to end.
    void Settle() { Frame(40); }
    static float Alpha(BaseMenuScreen& s) { return s.GetComponent<CanvasGroup>()->Alpha(); }

    Engine engine;
    UiImage* back = nullptr;
    Button* button = nullptr;
    ScreenA* a = nullptr;
    ScreenB* b = nullptr;
    ScreenBDerived* derived = nullptr;
    Plain* plain = nullptr;
    MenuScreensManager* manager = nullptr;
};

TEST_F(ScreensManager, StartsWithEveryScreenOffAndTheBackButtonHiddenToTheRight) {
    EXPECT_EQ(MenuScreensManager::Instanse, manager);
    for (BaseMenuScreen* s : {(BaseMenuScreen*)a, (BaseMenuScreen*)b, (BaseMenuScreen*)plain})
        EXPECT_FALSE(s->GetGameObject().ActiveSelf());
    EXPECT_FALSE(button->GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(button->GetTransform().Position().x, 1900);
}

TEST_F(ScreensManager, ShowMatchesTheExactClassAndIgnoresRepeatsAndAnEmptyHistory) {
    // Nothing has been shown yet, so there is no screen to go back to and the current one stays
    // null.
    manager->ShowPrevious();
    EXPECT_EQ(manager->Current(), nullptr);
    manager->Show<ScreenB>();
    EXPECT_EQ(manager->Current(), b) << "a screen of a derived class does not match";
    Settle();
    manager->Show<ScreenB>();
    EXPECT_EQ(manager->History().size(), 1u);
    EXPECT_FLOAT_EQ(Alpha(*b), 1) << "showing the current screen again does not fade it";
    manager->ShowPrevious();
    EXPECT_EQ(manager->Current(), b) << "back from the first screen does nothing";
}

TEST_F(ScreensManager, HistoryKeepsRepeatsAndBackWalksIt) {
    manager->Show<ScreenA>();
    manager->Show<ScreenB>();
    manager->Show<ScreenA>();
    // A appears twice because a visit is appended even when the screen is already in the history.
    // Going back drops the last entry: a, b, a becomes a, b and then a.
    EXPECT_EQ(manager->History(), (std::vector<BaseMenuScreen*>{a, b, a}));
    manager->ShowPrevious();
    EXPECT_EQ(manager->Current(), b);
    Settle();
    EXPECT_FALSE(a->GetGameObject().ActiveSelf());
    EXPECT_TRUE(b->GetGameObject().ActiveSelf());
    manager->ShowPrevious();
    EXPECT_EQ(manager->Current(), a);
    EXPECT_EQ(manager->History().size(), 1u);
}

TEST_F(ScreensManager, BackdropStaysBetweenScreensThatWantItAndLeavesForOneThatDoesNot) {
    manager->Show<ScreenA>();
    Settle();
    EXPECT_NEAR(back->GetColor().a, 0.8f, 1e-4);
    EXPECT_FLOAT_EQ(button->GetTransform().Position().x, 1400);
    manager->Show<ScreenB>();
    // Five frames fall inside the fade between the two screens, where a backdrop that faded out
    // and in again would show a lower alpha.
    Frame(5);
    EXPECT_NEAR(back->GetColor().a, 0.8f, 1e-4) << "untouched between two screens that want it";
    EXPECT_FLOAT_EQ(button->GetTransform().Position().x, 1400);
    Settle();
    manager->Show<Plain>();
    Settle();
    EXPECT_FALSE(back->GetGameObject().ActiveSelf());
    EXPECT_FALSE(button->GetGameObject().ActiveSelf());
    EXPECT_NEAR(button->GetTransform().Position().x, 1900, 1e-3);
}

TEST_F(ScreensManager, ASecondSwitchStartsFromWhereTheFirstLeftTheBackdrop) {
    manager->Show<ScreenA>();
    // Six of about 30 frames, so the backdrop is caught partway. The two asserts make sure of
    // that, as the comparison below means nothing at either end.
    Frame(6);
    const float mid = back->GetColor().a;
    ASSERT_GT(mid, 0.1f);
    ASSERT_LT(mid, 0.79f);
    manager->Show<Plain>();
    Frame(1);
    EXPECT_LE(back->GetColor().a, mid) << "fades out from where it stood, not from 0.8";
    Settle();
    EXPECT_FALSE(back->GetGameObject().ActiveSelf());
}

TEST_F(ScreensManager, FadesTakeHalfASecondOfRealTimeInSlowMotion) {
    // At this scale 32 frames add only about 0.005 s of game time, so a fade on scaled time would
    // hardly have begun.
    Time::SetTimeScale(0.01f);
    manager->Show<ScreenA>();
    // 27 frames are 0.45 s, just short of the half second; the five after them make 0.53 s, just
    // past it.
    Frame(27);
    EXPECT_LT(Alpha(*a), 1);
    Frame(5);
    EXPECT_FLOAT_EQ(Alpha(*a), 1);
    manager->Show<ScreenB>();
    Frame(32);
    EXPECT_FALSE(a->GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(Alpha(*b), 1);
}

}  // namespace
}  // namespace rt::test
