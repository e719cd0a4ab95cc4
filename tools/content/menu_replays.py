"""The replays screen of the menu scene: a row of replay tiles, each with a delete button."""
from menu import DARK, WHITE, button, icon, image, label, node, rect, stretch, text, tile_row

RS = "Canvas/Screens/Replays"
PANEL_PATH = RS + "/Panel"
TILE = PANEL_PATH + "/Tile"


def replay_tile():
    content = TILE + "/Content"
    return node("Tile", [
        rect((0, 0), (340, 380), (0, 1)),
        image(DARK, "Sprites/Button", sliced=True),
        {"type": "Button", "targetGraphic": "@" + TILE},
        {"type": "ReplayScrollElement", "_nameText": "@" + content + "/Name", "_descText": "@" + content + "/Description",
         "_image": "@" + content + "/Picture", "_removeButton": "@" + content + "/Remove", "_content": "@" + content},
    ], [node("Content", [stretch()], [
        node("Picture", [rect((0, -60), (180, 150), (0.5, 1), pivot=(0.5, 1)), image(WHITE, raycast=False, aspect=True)]),
        node("Name", [rect((0, -12), (-90, 50), (0, 1), (1, 1), (0.5, 1)), text(34, "#F1C40F", 4, best=True)]),
        node("Description", [rect((0, 18), (-30, 140), (0, 0), (1, 0), (0.5, 0)), text(26, WHITE, 1)]),
        button(content, "Remove", (-8, -8), (56, 56), "#C0392B", [icon("Icon", "Sprites/UI/Menu/Close", (34, 34))],
               amin=(1, 1), pivot=(1, 1)),
    ])], active=False)


def replays_screen():
    content = PANEL_PATH + "/View/Content"
    view = tile_row(content, 380)
    panel = node("Panel", [rect((0, -40), (0, 420), (0, 0.5), (1, 0.5)),
                           {"type": "ReplaySelectPanel", "_elementTemplate": "@" + TILE, "_content": "@" + content}],
                 [replay_tile(), view])
    title = label("Title", "REPLAYS", 70, (0, -80), (900, 100), WHITE, 4, (0.5, 1))
    screen = {"type": "ReplaysScreen", "_showBack": True, "_replaySelectPanel": "@" + PANEL_PATH}
    return node("Replays", [stretch(), {"type": "CanvasGroup"}, screen], [title, panel])
