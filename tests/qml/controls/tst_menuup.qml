import QtQuick
import QtTest
import "qrc:/modules/qml/basic"

// The window is the program's: the main screen puts the group at (920, 16).
Item {
    id: root
    width: 1024
    height: 640

    ListModel {
        id: profiles
        ListElement {
            textValue: "Standard"
        }
        ListElement {
            textValue: "Profile 1"
        }
        ListElement {
            textValue: "Profile 2"
        }
        ListElement {
            textValue: "Profile 3"
        }
    }

    Component {
        id: menuComponent
        Menu_Up {
            x: 920
            y: 16
            profileModel: profiles
        }
    }

    Component {
        id: spyComponent
        SignalSpy {
        }
    }

    TestCase {
        name: "Menu_Up"
        when: windowShown

        function init() {
            failOnWarning(/.?/);
        }

        function makeMenu() {
            var menu = createTemporaryObject(menuComponent, root);
            verify(menu);
            return menu;
        }

        function spyOn(target, signalName) {
            return createTemporaryObject(spyComponent, root, {
                    "target": target,
                    "signalName": signalName
                });
        }

        function test_buttons_data() {
            return [{
                    "tag": "help",
                    "name": "askButton",
                    "windowX": 920,
                    "btnIndex": 2
                }, {
                    "tag": "minimise",
                    "name": "minButton",
                    "windowX": 952,
                    "btnIndex": 0
                }, {
                    "tag": "close",
                    "name": "closeButton",
                    "windowX": 984,
                    "btnIndex": 1
                },];
        }

        function test_buttons(data) {
            var menu = makeMenu();
            var button = findChild(menu, data.name);
            var topLeft = button.mapToItem(root, 0, 0);
            compare([topLeft.x, topLeft.y, button.width, button.height], [data.windowX, 16, 16, 16]);
            var spy = spyOn(menu, "btnClicked");
            mouseClick(root, data.windowX + 8, 16 + 8);
            compare(spy.count, 1);
            compare(spy.signalArguments[0][0], data.btnIndex);
        }

        // Under the pointer the hover image shows instead of the normal one;
        // neither is reloaded.
        function test_hover() {
            var menu = makeMenu();
            var button = findChild(menu, "minButton");
            var normal = button.children[0];
            var hover = button.children[1];
            compare([normal.visible, hover.visible], [true, false]);
            mouseMove(button, 8, 8);
            compare([normal.visible, hover.visible], [false, true]);
            mouseMove(root, 500, 300);
            compare([normal.visible, hover.visible], [true, false]);
        }

        function test_profileSelector() {
            var menu = makeMenu();
            var list = menu.profileBtn;
            compare(list, findChild(menu, "profileBtn"));
            // 144 by 24, ending 16 px left of the help button, centred on the row.
            var topLeft = list.mapToItem(root, 0, 0);
            compare([topLeft.x + list.width, list.width, list.height], [920 - 16, 144, 24]);
            compare(topLeft.y + list.height / 2, 16 + 8);
            compare(list.count, 4);
            list.currentSelect = 1;
            compare(list.textValue, "Profile 1");
            var chosen = spyOn(menu, "profileChosen");
            mouseClick(list, 40, 12);
            tryCompare(list, "isDrop", true);
            mouseClick(list, 40, 24 + 3 * 24 + 12);
            compare(chosen.count, 0);
            chosen.wait();
            compare(chosen.signalArguments[0][0], 3);
            compare(list.textValue, "Profile 3");
        }
    }
}
