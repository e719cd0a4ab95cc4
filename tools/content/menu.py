#!/usr/bin/env python3
"""Writes assets/Scenes/Menu.json: the menu scene's background ride and its canvas of screens.

The canvas is laid out for 1520 x 720; every reference is a scene path, so a renamed object
breaks the load instead of silently unwiring a button.
"""
import json
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "..")

DARK = "#2C3E50"
ORANGE = "#E67E22"
GREEN = "#27AE60"
PANEL = "#F4F1EA"
WHITE = "#FFFFFF"


def rect(pos=(0, 0), size=(100, 100), amin=(0.5, 0.5), amax=None, pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax or amin),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def stretch(inset=(0, 0)):
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
            "anchoredPosition": [0, 0], "sizeDelta": [-inset[0], -inset[1]]}


def image(color=WHITE, sprite=None, sliced=False, raycast=True, aspect=False):
    c = {"type": "UiImage", "color": color}
    if sprite:
        c["sprite"] = sprite
    if sliced:
        c["imageType"] = 1
    if not raycast:
        c["raycastTarget"] = False
    if aspect:
        c["preserveAspect"] = True
    return c


def text(size, color=WHITE, align=4, value="", best=False):
    c = {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": align, "raycastTarget": False}
    if best:
        c.update({"bestFit": True, "minSize": 14, "maxSize": size})
    return c


def node(name, components, children=None, active=True):
    n = {"name": name, "components": components}
    if children:
        n["children"] = children
    if not active:
        n["active"] = False
    return n


def label(name, key, size, pos=(0, 0), box=(400, 60), color=WHITE, align=4, amin=(0.5, 0.5), pivot=(0.5, 0.5)):
    comps = [rect(pos, box, amin, pivot=pivot), text(size, color, align, best=True)]
    if key:
        comps.append({"type": "SlText", "_key": key})
    return node(name, comps)


def button(path, name, pos, size, color=DARK, children=None, amin=(0.5, 0.5), pivot=(0.5, 0.5), active=True):
    return node(name, [rect(pos, size, amin, pivot=pivot), image(color, "Sprites/Button", sliced=True),
                       {"type": "Button", "targetGraphic": "@" + path + "/" + name}], children, active)


def icon(name, sprite, size=(64, 64), pos=(0, 0), active=True, color=WHITE):
    return node(name, [rect(pos, size), image(color, sprite, raycast=False, aspect=True)], active=active)


def caption(key, size=40, color=WHITE):
    return node("Text", [stretch((20, 0)), text(size, color, best=True), {"type": "SlText", "_key": key}])


# --- main screen -------------------------------------------------------------------------------
MS = "Canvas/Screens/Main"
BTN = MS + "/Buttons"
OPT = MS + "/Options"


def main_screen():
    play = button(BTN, "Play", (0, 150), (420, 120), ORANGE, [
        caption("Play", 52),
        node("Badge", [rect((-6, -6), (62, 62), (1, 1), pivot=(0.5, 0.5)), image("#E74C3C", "Sprites/Circle", raycast=False),
                       {"type": "Indicator", "_text": "@" + BTN + "/Play/Badge/Text"}],
             [node("Text", [stretch(), text(30)])]),
    ])
    editor = button(BTN, "Editor", (0, 10), (420, 110), DARK, [
        caption("Editor", 44),
        node("Lock", [stretch(), image("#1B2631", "Sprites/Button", sliced=True, raycast=False)], [
            icon("Padlock", "Sprites/Lock", (70, 70), (-120, 0)),
            node("Price", [rect((50, 0), (240, 60)), text(40, WHITE, 3, "100000")]),
        ]),
    ])
    replays = button(BTN, "Replays", (0, -120), (420, 100), DARK, [caption("Replays", 40)])
    exit_ = button(BTN, "Exit", (0, -240), (420, 100), "#7F8C8D", [caption("Exit", 40)])
    # A column that closes up when a button is hidden.
    buttons = node("Buttons", [rect((330, -30), (460, 540), (0, 0.5)),
                               {"type": "VerticalLayoutGroup", "spacing": 22, "childAlignment": 1,
                                "childControlWidth": False, "childControlHeight": False,
                                "childForceExpandWidth": False, "childForceExpandHeight": False}],
                   [play, editor, replays, exit_])
    title = node("Title", [rect((0, -95), (1100, 150), (0.5, 1)), text(120, DARK, 4, best=True),
                           {"type": "SlText", "_key": "GAMETITLE"}])

    def toggle(name, on, off):
        return button(OPT + "/Panel", name, (0, 0), (96, 96), DARK, [icon("On", on), icon("Off", off, active=False)])

    panel_buttons = [
        toggle("Sound", "Sprites/UI/Menu/SoundOn", "Sprites/UI/Menu/SoundOff"),
        toggle("SlowMo", "Sprites/UI/Menu/SlowOn", "Sprites/UI/Menu/SlowOff"),
        button(OPT + "/Panel", "Customization", (0, 0), (96, 96), DARK, [icon("Icon", "Sprites/UI/Menu/Palette")]),
        button(OPT + "/Panel", "Statistics", (0, 0), (96, 96), DARK, [icon("Icon", "Sprites/UI/Menu/Chart")]),
        button(OPT + "/Panel", "Backup", (0, 0), (96, 96), DARK, [icon("Icon", "Sprites/UI/Menu/Back", (56, 56))]),
    ]
    # The panel grows up from the options button; the mask hides what is folded away.
    panel = node("Panel", [rect((0, 66), (110, 560), (0.5, 1), pivot=(0.5, 0)), {"type": "RectMask2D"}], [
        node("List", [rect((0, 0), (110, 560), (0.5, 1), pivot=(0.5, 1)),
                      {"type": "VerticalLayoutGroup", "spacing": 14, "childAlignment": 1,
                       "padding": {"left": 0, "right": 0, "top": 10, "bottom": 0},
                       "childControlWidth": False, "childControlHeight": False,
                       "childForceExpandWidth": False, "childForceExpandHeight": False}],
             [dict(b, name=b["name"]) for b in panel_buttons]),
    ], active=False)
    # The list's buttons live one level down; fix their target paths.
    for b in panel["children"][0]["children"]:
        for c in b["components"]:
            if c["type"] == "Button":
                c["targetGraphic"] = "@" + OPT + "/Panel/List/" + b["name"]
    options = node("Options", [rect((90, 90), (110, 110), (0, 0))], [
        button(OPT, "Gear", (0, 0), (110, 110), DARK, [icon("Icon", "Sprites/UI/Menu/Gear", (78, 78))]),
        panel,
    ])
    maker = node("Maker", [rect((-40, 40), (330, 90), (1, 0), pivot=(1, 0)),
                           {"type": "HorizontalLayoutGroup", "spacing": 20, "childAlignment": 5,
                            "childControlWidth": False, "childControlHeight": False,
                            "childForceExpandWidth": False, "childForceExpandHeight": False}], [
        button(MS + "/Maker", n, (0, 0), (90, 90), DARK, [icon("Icon", "Sprites/UI/Menu/" + s, (58, 58))])
        for n, s in (("MoreGames", "Grid"), ("FB", "People"), ("VK", "Chat"))
    ])
    P = "@" + OPT + "/Panel/List/"
    screen = {"type": "MainScreen", "_showBack": False, "_titleText": "@" + MS + "/Title", "_buttons": "@" + BTN,
              "_playButton": "@" + BTN + "/Play", "_editorButton": "@" + BTN + "/Editor",
              "_replaysButton": "@" + BTN + "/Replays", "_exitButton": "@" + BTN + "/Exit",
              "_levelsIndicator": "@" + BTN + "/Play/Badge", "_editorLock": "@" + BTN + "/Editor/Lock",
              "_editorLockCoinsText": "@" + BTN + "/Editor/Lock/Price",
              "_editorLockImage": "@" + BTN + "/Editor/Lock/Padlock",
              "_optionsButton": "@" + OPT + "/Gear", "_optionsButtonsTransform": "@" + OPT + "/Panel",
              "_soundButton": P + "Sound", "_soundOnImage": P + "Sound/On", "_soundOffImage": P + "Sound/Off",
              "_slowmoButton": P + "SlowMo", "_slowmoOnImage": P + "SlowMo/On", "_slowmoOffImage": P + "SlowMo/Off",
              "_customizationButton": P + "Customization", "_statisticsButton": P + "Statistics",
              "_backupButton": P + "Backup",
              "_moreGamesButton": "@" + MS + "/Maker/MoreGames", "_FBButton": "@" + MS + "/Maker/FB",
              "_VKButton": "@" + MS + "/Maker/VK",
              "_moreGamesUrl": "https://ragtumble.example.org/games",
              "_FBUrl": "https://ragtumble.example.org/community",
              "_VKUrl": "https://ragtumble.example.org/chat",
              "_cheatValue": "0110100111010010"}
    return node("Main", [stretch(), {"type": "CanvasGroup"}, screen], [title, buttons, options, maker])


# --- level selection ---------------------------------------------------------------------------
LS = "Canvas/Screens/Levels"
PANEL_PATH = LS + "/Panel"
TILE = PANEL_PATH + "/Tile"


def tile_row(content, height, tiles=None):
    """A masked view that scrolls a row of tiles sideways; content is the path of its row."""
    return node("View", [stretch(), {"type": "RectMask2D"}, image("#00000001"),
                         {"type": "ScrollRect", "content": "@" + content, "horizontal": True, "vertical": False}], [
        node("Content", [rect((0, 0), (0, height), (0, 0.5), pivot=(0, 0.5)),
                         {"type": "HorizontalLayoutGroup", "spacing": 30, "childAlignment": 3,
                          "padding": {"left": 60, "right": 60, "top": 0, "bottom": 0},
                          "childControlWidth": False, "childControlHeight": False,
                          "childForceExpandWidth": False, "childForceExpandHeight": False},
                         {"type": "ContentSizeFitter", "horizontalFit": 2}], tiles),
    ])


def level_tile():
    return node("Tile", [
        rect((0, 0), (300, 300), (0, 1)),
        image(DARK, "Sprites/Button", sliced=True),
        {"type": "Button", "targetGraphic": "@" + TILE},
        {"type": "LevelScrollElement", "_image": "@" + TILE + "/Content/Icon", "_text": "@" + TILE + "/Content/Label",
         "_lock": "@" + TILE + "/Content/Lock", "_lockImage": "@" + TILE + "/Content/Lock/Padlock",
         "_buyPrice": "@" + TILE + "/Content/Lock/Price", "_content": "@" + TILE + "/Content"},
    ], [node("Content", [stretch()], [
        node("Icon", [rect((0, -18), (250, 180), (0.5, 1), pivot=(0.5, 1)), image(WHITE, raycast=False, aspect=True)]),
        node("Label", [rect((0, 14), (-24, 70), (0, 0), (1, 0), (0.5, 0)), text(32, WHITE, 4, best=True)]),
        node("Lock", [stretch(), image("#000000A8", "Sprites/Button", sliced=True, raycast=False)], [
            icon("Padlock", "Sprites/Lock", (110, 110), (0, 50)),
            node("Price", [rect((0, 84), (0, 56), (0, 0), (1, 0), (0.5, 0)), text(40, WHITE, 4)]),
        ], active=False),
    ])], active=False)


def levels_screen():
    content = LS + "/Panel/View/Content"
    coming = node("ComingSoon", [rect((0, 0), (300, 300), (0, 1)), image("#34495E", "Sprites/Button", sliced=True, raycast=False)],
                  [node("Text", [stretch((40, 40)), text(36, WHITE, 4, best=True), {"type": "SlText", "_key": "ComingSoonLevels"}])])
    view = tile_row(content, 300, [coming])
    panel = node("Panel", [rect((0, -40), (0, 360), (0, 0.5), (1, 0.5)),
                           {"type": "LevelSelectPanel", "_elementTemplate": "@" + TILE, "_content": "@" + content,
                            "_comingSoon": "@" + content + "/ComingSoon"}], [level_tile(), view])
    coins = node("Coins", [rect((-40, -40), (420, 90), (1, 1), pivot=(1, 1))], [
        icon("Icon", "Sprites/Coin", (70, 70), (-170, 0)),
        node("Value", [rect((20, 0), (300, 80)), text(54, "#F1C40F", 3, "0"), {"type": "DynamicText"}]),
    ])
    free = button(LS, "FreeCoins", (0, 70), (560, 90), GREEN, [caption("GET FREE COINS!", 40)], amin=(0.5, 0), pivot=(0.5, 0.5))
    title = label("Title", "SELECTLEVEL", 70, (0, -80), (900, 100), WHITE, 4, (0.5, 1))
    screen = {"type": "LevelsScreen", "_showBack": True, "_levelSelectPanel": "@" + PANEL_PATH,
              "_coinsText": "@" + LS + "/Coins/Value", "_freeCoinsButton": "@" + LS + "/FreeCoins",
              "_freeCoinsWindow": "@FreeCoins/Window"}
    return node("Levels", [stretch(), {"type": "CanvasGroup"}, screen], [title, coins, panel, free])


# --- custom levels -------------------------------------------------------------------------------
CL = "Canvas/Screens/CustomLevels"
CL_PANEL = CL + "/Panel"
CL_TILE = CL_PANEL + "/Tile"


def custom_level_tile():
    small = (80, 64)
    return node("Tile", [
        rect((0, 0), (300, 300), (0, 1)),
        image(DARK, "Sprites/Button", sliced=True),
        {"type": "Button", "targetGraphic": "@" + CL_TILE},
        {"type": "CustomLevelScrollElement", "_image": "@" + CL_TILE + "/Content/Icon",
         "_text": "@" + CL_TILE + "/Content/Label", "_content": "@" + CL_TILE + "/Content",
         "_editButton": "@" + CL_TILE + "/Content/Edit", "_deleteButton": "@" + CL_TILE + "/Content/Delete",
         "_invalid": "@" + CL_TILE + "/Content/Invalid"},
    ], [node("Content", [stretch()], [
        node("Icon", [rect((0, -14), (272, 204), (0.5, 1), pivot=(0.5, 1)), image(WHITE, raycast=False, aspect=True)]),
        node("Label", [rect((0, 12), (-200, 60), (0, 0), (1, 0), (0.5, 0)), text(30, WHITE, 4, best=True)]),
        node("Invalid", [rect((0, -14), (272, 204), (0.5, 1), pivot=(0.5, 1)),
                         image("#C0392B80", "Sprites/Editor/Intersected", raycast=False)], active=False),
        node("Edit", [rect((12, 10), small, (0, 0), pivot=(0, 0)), image("#2E86C1", "Sprites/Button", sliced=True),
                      {"type": "Button", "targetGraphic": "@" + CL_TILE + "/Content/Edit"}, {"type": "MyButton"}],
             [icon("Icon", "Sprites/Editor/Edit", (40, 40))]),
        node("Delete", [rect((-12, 10), small, (1, 0), pivot=(1, 0)), image("#C0392B", "Sprites/Button", sliced=True),
                        {"type": "Button", "targetGraphic": "@" + CL_TILE + "/Content/Delete"}, {"type": "MyButton"}],
             [icon("Icon", "Sprites/Editor/Delete", (40, 40))]),
    ])], active=False)


def custom_levels_screen():
    content = CL_PANEL + "/View/Content"
    new = node("New", [rect((0, 0), (300, 300), (0, 1)), image("#34495E", "Sprites/Button", sliced=True),
                       {"type": "Button", "targetGraphic": "@" + content + "/New"}, {"type": "MyButton"}],
               [icon("Plus", "Sprites/Editor/Plus", (120, 120), (0, 30)),
                node("Text", [rect((0, 30), (-30, 70), (0, 0), (1, 0), (0.5, 0)), text(36, WHITE, 4, best=True),
                              {"type": "SlText", "_key": "NEW LEVEL"}])])
    view = tile_row(content, 300, [new])
    panel = node("Panel", [rect((0, -40), (0, 360), (0, 0.5), (1, 0.5)),
                           {"type": "CustomLevelSelectPanel", "_elementTemplate": "@" + CL_TILE, "_content": "@" + content,
                            "_newCustomlevelButton": "@" + content + "/New"}], [custom_level_tile(), view])
    title = label("Title", "LEVELEDITOR", 70, (0, -80), (900, 100), WHITE, 4, (0.5, 1))
    screen = {"type": "CustomLevelsScreen", "_showBack": True, "_customeLevelSelectPanel": "@" + CL_PANEL}
    return node("CustomLevels", [stretch(), {"type": "CanvasGroup"}, screen], [title, panel])


# --- customization -----------------------------------------------------------------------------
CS = "Canvas/Screens/Customization"


def picker(row):
    base = CS + "/Rows/" + row + "/Field"
    return node("Field", [rect((60, 0), (330, 90)),
                          {"type": "ListField", "_prevButton": "@" + base + "/Prev", "_nextButton": "@" + base + "/Next",
                           "_valueText": "@" + base + "/Value", "_minValue": 1, "_maxValue": 9}], [
        button(base, "Prev", (-120, 0), (90, 90), DARK, [icon("Icon", "Sprites/Arrow", (60, 60))]),
        node("Value", [rect((0, 0), (140, 80)), text(50, WHITE, 4, "1")]),
        button(base, "Next", (120, 0), (90, 90), DARK, [node("Icon", [rect((0, 0), (60, 60)), image(WHITE, "Sprites/Arrow", raycast=False, aspect=True)])]),
    ])


def customization_screen():
    rows = []
    for i, (row, key) in enumerate((("Back", "COLOR1"), ("Ground", "COLOR2"), ("Element", "COLOR3"))):
        children = [label("Label", key, 44, (-330, 0), (300, 80), WHITE, 5), picker(row)]
        if row == "Element":
            # Far to near: the nearer silhouettes are drawn larger and darker.
            children.append(node("Preview", [rect((440, 0), (360, 120))], [
                node(str(k), [rect((-100 + 100 * k, 0), (150 + 40 * k, 75 + 20 * k)), image(WHITE, "ParallaxElements/0", raycast=False, aspect=True)])
                for k in range(3)]))
        else:
            children.append(node("Swatch", [rect((330, 0), (200, 90)), image(WHITE, "Sprites/Button", sliced=True, raycast=False)]))
        rows.append(node(row, [rect((-60, 150 - 150 * i), (1200, 110))], children))
    # The right arrows are the left ones turned round.
    for r in rows:
        for ch in r["children"]:
            if ch["name"] == "Field":
                ch["children"][2]["children"][0]["scale"] = [-1, 1, 1]
    screen = {"type": "CustomizationScreen", "_showBack": True,
              "_backGround": "@" + CS + "/Rows/Back/Swatch", "_ground": "@" + CS + "/Rows/Ground/Swatch",
              "_parallax": "@" + CS + "/Rows/Element/Preview",
              "_backGroundField": "@" + CS + "/Rows/Back/Field", "_groundField": "@" + CS + "/Rows/Ground/Field",
              "_elementField": "@" + CS + "/Rows/Element/Field",
              "_camera": "@World/Main Camera", "_level": "@World/Level"}
    title = label("Title", "COLORS", 70, (0, -80), (900, 100), WHITE, 4, (0.5, 1))
    return node("Customization", [stretch(), {"type": "CanvasGroup"}, screen],
                [title, node("Rows", [rect((0, -40), (1300, 480))], rows)])


# --- statistics --------------------------------------------------------------------------------
SS = "Canvas/Screens/Statistics"


def statistics_screen():
    row = node("Row", [rect((0, 0), (760, 30)), text(26, WHITE, 3)],
               [node("Value", [rect((0, 0), (0, 0), (0, 0), (1, 1)), text(26, "#F1C40F", 5)])], active=False)
    lst = node("List", [rect((0, -60), (760, 540), (0.5, 1), pivot=(0.5, 1)),
                        {"type": "VerticalLayoutGroup", "spacing": 4, "childAlignment": 1,
                         "childControlWidth": False, "childControlHeight": False,
                         "childForceExpandWidth": False, "childForceExpandHeight": False}], [row])
    title = label("Title", "STATISTICS", 60, (0, -70), (900, 90), WHITE, 4, (0.5, 1))
    screen = {"type": "StatisticsScreen", "_showBack": True, "_statItem": "@" + SS + "/List/Row"}
    lst["components"][0]["anchoredPosition"] = [0, -130]
    return node("Statistics", [stretch(), {"type": "CanvasGroup"}, screen], [title, lst])


# --- free coins ----------------------------------------------------------------------------------
def free_coins():
    """The window as a template of its own ("FreeCoinsWindow"), for the menu and the play scene."""
    window = node("Window", [rect((0, 0), (760, 440)), image(PANEL, "Sprites/Button", sliced=True),
                             {"type": "FreeCoinsWindow", "_watchButton": "@Window/Watch", "_cancelButton": "@Window/Cancel",
                              "_coinsText": "@Window/Amount/Value", "_black": "@Black"}], [
        label("Title", "GET FREE COINS!", 52, (0, -40), (680, 80), DARK, 4, (0.5, 1), (0.5, 1)),
        node("Amount", [rect((0, 30), (500, 110))], [
            icon("Icon", "Sprites/Coin", (90, 90), (-150, 0)),
            node("Value", [rect((50, 0), (300, 100)), text(70, "#D4A017", 3, "50000"), {"type": "DynamicText"}]),
        ]),
        button("Window", "Watch", (-150, 70), (260, 90), GREEN, [caption("Watch", 40)], amin=(0.5, 0)),
        button("Window", "Cancel", (150, 70), (260, 90), "#7F8C8D", [caption("Cancel", 40)], amin=(0.5, 0)),
    ], active=False)
    black = node("Black", [stretch(), image("#101820B4")], active=False)
    return {"name": "FreeCoinsWindow", "components": [
        {"type": "Canvas", "sortingOrder": 50},
        {"type": "CanvasScaler", "uiScaleMode": 1, "referenceResolution": [1520, 720], "matchWidthOrHeight": 0.5}],
        "children": [black, window]}


def canvas():
    from menu_replays import replays_screen  # it builds on the helpers above
    screens = node("Screens", [stretch()], [main_screen(), levels_screen(), customization_screen(), statistics_screen(),
                                            custom_levels_screen(), replays_screen()])
    back = node("Backdrop", [stretch(), image("#10182000")], active=False)
    back_button = button("Canvas", "Back", (-100, 90), (140, 110), ORANGE,
                         [icon("Icon", "Sprites/UI/Menu/Back", (70, 70))], amin=(1, 0))
    focus = node("Focus", [rect((0, 0), (100, 100)), image("#F1C40F", "Sprites/UI/Menu/Focus", sliced=True, raycast=False)],
                 active=False)
    return {"name": "Canvas", "components": [
        {"type": "Canvas", "sortingOrder": 0},
        {"type": "CanvasScaler", "uiScaleMode": 1, "referenceResolution": [1520, 720], "matchWidthOrHeight": 0.5},
        {"type": "MenuScreensManager", "_screens": ["@Canvas/Screens/Main", "@Canvas/Screens/Levels",
                                                    "@Canvas/Screens/Customization", "@Canvas/Screens/Statistics",
                                                    "@Canvas/Screens/CustomLevels", "@Canvas/Screens/Replays"],
         "_showTime": 0.5, "_whiteBack": "@Canvas/Backdrop", "_backAlpha": 0.8, "_backButton": "@Canvas/Back"},
        {"type": "MenuKeyboard", "_focusFrame": "@Canvas/Focus"}],
        "children": [back, screens, focus, back_button]}


def world():
    return {"name": "World", "children": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 2, -10], "components": [
            {"type": "Camera", "orthographic size": 6.5, "background color": "#C8C8C8"},
            {"type": "CameraFollow", "_isFollowTarget": True}]},
        # Placed for the view where the crash comes to rest: the camera has fallen some 16 units by then.
        {"template": "ParallaxElements/Backdrop", "name": "Backdrop", "position": [-30, -7, 0], "components": [
            {"type": "ParallaxBackGenerator", "_zone": [160, 8], "_count": 45}]},
        {"template": "Levels/Slide Down", "name": "Level", "overrides": {
            "Spot0/Marker": {"active": False}, "Spot1/Marker": {"active": False}, "Spot2/Marker": {"active": False}}},

        {"name": "Props", "children": [
            {"template": "Props/Brick Wall", "name": "Brick Wall", "position": [30.0, -6.92, 0]},
            {"template": "Props/TNT Wall", "name": "TNT Wall", "position": [30.0, -6.92, 0]},
            {"template": "Props/Saw", "name": "Saw", "position": [30.0, -6.92, 0]},
        ]},
        # The vehicle's first pose puts the character in its seat.
        {"template": "Vehicles/Jeep", "name": "Jeep"},
        {"template": "Dolls/Simple", "name": "Doll"},
    ]}


def scene():
    menu = {"name": "Menu", "components": [
        {"type": "AudioSource", "playOnAwake": False, "volume": 0.0},
        {"type": "MainMenu", "_doll": "@World/Doll", "_vehicle": "@World/Jeep", "_props": ["@World/Props/Brick Wall", "@World/Props/TNT Wall", "@World/Props/Saw"],
         "_level": "@World/Level", "_cameraFollow": "@World/Main Camera", "BGM": "@Menu"}]}
    # App colours the scene's root "floor" with the ground colour.
    floor = {"name": "floor", "position": [400, -35, 0], "scale": [1200, 40, 1], "components": [
        {"type": "SpriteRenderer", "m_Sprite": "Sprites/Square", "m_Color": "#646464"},
        {"type": "BoxCollider", "size": [1, 1, 1]}, {"type": "Ground"}]}
    return {"objects": [world(), floor, menu, canvas(), {"template": "FreeCoinsWindow", "name": "FreeCoins"}]}


def write(rel, header, data):
    with open(os.path.join(ROOT, "assets", rel), "w") as f:
        f.write(header + "\n// Written by tools/content/menu.py; edit that and run it again.\n")
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")


def main():
    write("Scenes/Menu.json", "// The menu: a live crash in the background and the menu screens over it.", scene())
    write("FreeCoinsWindow.json", "// Coins for a watched rewarded video: the window and its dimming backdrop.", free_coins())


if __name__ == "__main__":
    main()
