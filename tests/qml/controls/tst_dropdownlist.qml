import QtQuick
import QtTest
import "qrc:/modules/qml/R4"
import "qrc:/modules/qml/R4/dropdown.js" as Drop

Item {
    id: root
    width: 300
    height: 400

    Component {
        id: listComponent
        DropDownList {
            x: 20
            y: 10
            width: 120
            mdItems: ListModel {
            }
        }
    }

    // Drawn after the lists, as a neighbouring panel would be: an open list
    // must still be above it and take the clicks on its rows.
    Component {
        id: coverComponent
        MouseArea {
            property int clicks: 0
            x: 0
            y: 34
            width: 300
            height: 300
            z: 5
            onClicked: ++clicks
        }
    }

    Component {
        id: spyComponent
        SignalSpy {
        }
    }

    TestCase {
        name: "DropDownList"
        when: windowShown

        function init() {
            failOnWarning(/.?/);
        }

        function makeList(entries, properties) {
            var list = createTemporaryObject(listComponent, root, properties || {});
            verify(list);
            for (var i = 0; i < entries; ++i)
                list.mdItems.append({
                        "textValue": "Entry " + i
                    });
            return list;
        }

        function spyOn(target, signalName) {
            return createTemporaryObject(spyComponent, root, {
                    "target": target,
                    "signalName": signalName
                });
        }

        function open(list) {
            mouseClick(list, 40, 12);
            tryCompare(list, "isDrop", true);
        }

        function clickEntry(list, index, x) {
            mouseClick(list, x === undefined ? 40 : x, 24 + 24 * index + 12);
        }

        function test_library_data() {
            return [{
                    "tag": "slide of an empty list",
                    "fn": "slideDuration",
                    "args": [0],
                    "expected": 180
                }, {
                    "tag": "slide of 3 entries",
                    "fn": "slideDuration",
                    "args": [3],
                    "expected": 150
                }, {
                    "tag": "slide of 17 entries",
                    "fn": "slideDuration",
                    "args": [17],
                    "expected": 10
                }, {
                    "tag": "slide of 18 entries",
                    "fn": "slideDuration",
                    "args": [18],
                    "expected": 0
                }, {
                    "tag": "slide never negative",
                    "fn": "slideDuration",
                    "args": [30],
                    "expected": 0
                }, {
                    "tag": "height of 3",
                    "fn": "listHeight",
                    "args": [3],
                    "expected": 72
                }, {
                    "tag": "height of 10",
                    "fn": "listHeight",
                    "args": [10],
                    "expected": 240
                }, {
                    "tag": "height of 11",
                    "fn": "listHeight",
                    "args": [11],
                    "expected": 240
                }, {
                    "tag": "scroll bar for 10",
                    "fn": "hasScrollBar",
                    "args": [10],
                    "expected": false
                }, {
                    "tag": "scroll bar for 11",
                    "fn": "hasScrollBar",
                    "args": [11],
                    "expected": true
                }, {
                    "tag": "grid of 9",
                    "fn": "gridHeight",
                    "args": [9],
                    "expected": 72
                }, {
                    "tag": "grid of 10 adds a row",
                    "fn": "gridHeight",
                    "args": [10],
                    "expected": 96
                }, {
                    "tag": "thumb of 20 entries",
                    "fn": "thumbHeight",
                    "args": [240, 20],
                    "expected": 120
                }, {
                    "tag": "thumb never below 20",
                    "fn": "thumbHeight",
                    "args": [240, 500],
                    "expected": 20
                }, {
                    "tag": "thumb at the top",
                    "fn": "thumbY",
                    "args": [0, 20, 240],
                    "expected": 0
                }, {
                    "tag": "thumb at the bottom",
                    "fn": "thumbY",
                    "args": [240, 20, 240],
                    "expected": 120
                }, {
                    "tag": "thumb halfway",
                    "fn": "thumbY",
                    "args": [120, 20, 240],
                    "expected": 60
                }, {
                    "tag": "content for a thumb halfway",
                    "fn": "contentPosForThumb",
                    "args": [60, 20, 240],
                    "expected": 120
                }, {
                    "tag": "content for a thumb past the end",
                    "fn": "contentPosForThumb",
                    "args": [500, 20, 240],
                    "expected": 240
                }, {
                    "tag": "content for a thumb above the top",
                    "fn": "contentPosForThumb",
                    "args": [-5, 20, 240],
                    "expected": 0
                }, {
                    "tag": "text of an entry",
                    "fn": "entryText",
                    "args": [[{
                                "textValue": "a"
                            }, {
                                "textValue": 7
                            }], 1],
                    "expected": "7"
                }, {
                    "tag": "text past the end",
                    "fn": "entryText",
                    "args": [[{
                                "textValue": "a"
                            }], 1],
                    "expected": ""
                }, {
                    "tag": "text of a negative index",
                    "fn": "entryText",
                    "args": [[{
                                "textValue": "a"
                            }], -1],
                    "expected": ""
                }, {
                    "tag": "text without a model",
                    "fn": "entryText",
                    "args": [null, 0],
                    "expected": ""
                }, {
                    "tag": "room below: down",
                    "fn": "opensUpward",
                    "args": [10, 24, 240, 400],
                    "expected": false
                }, {
                    "tag": "exactly room below: down",
                    "fn": "opensUpward",
                    "args": [136, 24, 240, 400],
                    "expected": false
                }, {
                    "tag": "no room below, room above: up",
                    "fn": "opensUpward",
                    "args": [300, 24, 240, 400],
                    "expected": true
                }, {
                    "tag": "room nowhere: down",
                    "fn": "opensUpward",
                    "args": [200, 24, 240, 400],
                    "expected": false
                },];
        }

        function test_library(data) {
            compare(Drop[data.fn].apply(null, data.args), data.expected);
        }

        function test_boxText_data() {
            return [{
                    "tag": "initial selection is entry 2",
                    "entries": 4,
                    "select": undefined,
                    "text": "Entry 2"
                }, {
                    "tag": "selection outside the model",
                    "entries": 2,
                    "select": undefined,
                    "text": ""
                }, {
                    "tag": "chosen selection",
                    "entries": 4,
                    "select": 0,
                    "text": "Entry 0"
                }, {
                    "tag": "negative selection",
                    "entries": 4,
                    "select": -1,
                    "text": ""
                },];
        }

        function test_boxText(data) {
            var list = makeList(data.entries);
            if (data.select !== undefined)
                list.currentSelect = data.select;
            compare(list.textValue, data.text);
        }

        // The box follows the model: a renamed or shifted entry shows at once.
        function test_boxTextFollowsModel() {
            var list = makeList(0, {
                    "currentSelect": 1
                });
            compare(list.textValue, "");
            list.mdItems.append({
                    "textValue": "x"
                });
            list.mdItems.append({
                    "textValue": "y"
                });
            compare(list.textValue, "y");
            list.mdItems.setProperty(1, "textValue", "z");
            compare(list.textValue, "z");
            list.mdItems.insert(0, {
                    "textValue": "w"
                });
            compare(list.textValue, "x");
        }

        // A later, higher sibling covering the open list's area takes no
        // click meant for a row: every row is chosen where it is drawn.
        function test_rowsAboveEverything() {
            var list = makeList(4);
            var cover = createTemporaryObject(coverComponent, root);
            var dropArea = findChild(list, "dropArea");
            for (var i = 0; i < 4; ++i) {
                open(list);
                clickEntry(list, i);
                tryCompare(dropArea, "visible", false);
                compare(list.currentSelect, i);
            }
            compare(cover.clicks, 0);
        }

        // Near the bottom of the window the list opens above its box, and
        // its rows are chosen there.
        function test_opensUpwardWithoutRoomBelow() {
            var list = makeList(4, {
                    "y": 350
                });
            var dropArea = findChild(list, "dropArea");
            open(list);
            verify(dropArea.upward);
            compare(dropArea.y, -96);
            mouseClick(list, 40, -96 + 24 + 12);
            tryCompare(dropArea, "visible", false);
            compare(list.currentSelect, 1);
            // Moved up, it opens downward again.
            list.y = 10;
            open(list);
            verify(!dropArea.upward);
            compare(dropArea.y, 24);
        }

        function test_openHeight_data() {
            return [{
                    "tag": "3 entries",
                    "entries": 3,
                    "height": 72,
                    "scrollBar": false
                }, {
                    "tag": "10 entries",
                    "entries": 10,
                    "height": 240,
                    "scrollBar": false
                }, {
                    "tag": "11 entries",
                    "entries": 11,
                    "height": 240,
                    "scrollBar": true
                }, {
                    "tag": "30 entries",
                    "entries": 30,
                    "height": 240,
                    "scrollBar": true
                },];
        }

        function test_openHeight(data) {
            var list = makeList(data.entries);
            var dropArea = findChild(list, "dropArea");
            verify(!dropArea.visible);
            open(list);
            compare(list.count, data.entries);
            verify(dropArea.visible);
            compare(dropArea.y, 24);
            compare(dropArea.height, data.height);
            compare(list.contentOffset, 0);
            compare(findChild(list, "scrollBar").visible, data.scrollBar);
        }

        function test_arrowFollowsState() {
            var list = makeList(3);
            var down = findChild(list, "dropBtnImage");
            var up = findChild(list, "dropBtnUImage");
            compare([down.visible, up.visible], [true, false]);
            compare([down.width, down.height, list.width - down.x - down.width], [12, 7, 8]);
            open(list);
            compare([down.visible, up.visible], [false, true]);
        }

        // The choice shows at once, but reaches the screen only once the list
        // has slid shut.
        function test_choiceDeliveredAfterClosing() {
            var list = makeList(4);
            var btnClick = spyOn(list, "btnClick");
            open(list);
            compare(btnClick.count, 1);
            var seen = [];
            list.valueChange.connect(function (index) {
                    seen.push({
                            "index": index,
                            "offset": list.contentOffset,
                            "isDrop": list.isDrop,
                            "shown": findChild(list, "dropArea").visible
                        });
                });
            clickEntry(list, 1);
            compare(list.currentSelect, 1);
            compare(list.textValue, "Entry 1");
            compare(seen.length, 0);
            verify(list.contentOffset < list.listHeight);
            tryCompare(seen, "length", 1);
            compare(seen[0], {
                    "index": 1,
                    "offset": 96,
                    "isDrop": false,
                    "shown": false
                });
            compare(btnClick.count, 1);
        }

        function test_choiceOfLongList() {
            // No slide at all for 18 entries: the choice comes at once.
            var list = makeList(18);
            var spy = spyOn(list, "valueChange");
            open(list);
            clickEntry(list, 3);
            compare(spy.count, 1);
            compare(spy.signalArguments[0][0], 3);
            verify(!list.isDrop);
        }

        function test_clickDuringSlideIgnored_data() {
            return [{
                    "tag": "while opening",
                    "openFirst": false,
                    "isDrop": true
                }, {
                    "tag": "while closing",
                    "openFirst": true,
                    "isDrop": false
                },];
        }

        function test_clickDuringSlideIgnored(data) {
            var list = makeList(3);
            var btnClick = spyOn(list, "btnClick");
            if (data.openFirst)
                open(list);
            mouseClick(list, 40, 12);
            verify(!list.isDrop);
            mouseClick(list, 40, 12);
            tryCompare(list, "contentOffset", data.isDrop ? 0 : list.listHeight);
            compare(list.isDrop, data.isDrop);
            compare(btnClick.count, 1);
            wait(200);
            compare(list.isDrop, data.isDrop);
        }

        function test_slideAnimation_data() {
            return [{
                    "tag": "3 entries",
                    "entries": 3,
                    "duration": 150
                }, {
                    "tag": "12 entries",
                    "entries": 12,
                    "duration": 60
                },];
        }

        function test_slideAnimation(data) {
            var list = makeList(data.entries);
            var slide = findChild(list, "slideAnim");
            mouseClick(list, 40, 12);
            verify(slide.running);
            compare(slide.duration, data.duration);
            compare(slide.easing.type, Easing.OutQuad);
        }

        function test_entryClickDuringSlideIgnored() {
            var list = makeList(3);
            var spy = spyOn(list, "valueChange");
            mouseClick(list, 40, 12);
            // Entries 0 and 1 are partly in view, the list still moving.
            while (list.contentOffset >= 40)
                wait(1);
            if (list.contentOffset === 0)
                skip("the slide ended before the click could be made");
            mouseClick(list, 40, 24 + 4);
            tryCompare(list, "isDrop", true);
            compare(list.currentSelect, 2);
            compare(spy.count, 0);
        }

        function test_rightEdgeOfEntryIgnored() {
            var list = makeList(3);
            open(list);
            clickEntry(list, 0, 120 - 14);
            compare(list.currentSelect, 2);
            verify(list.isDrop);
            clickEntry(list, 0, 120 - 16);
            compare(list.currentSelect, 0);
        }

        function test_closeMenu_data() {
            return [{
                    "tag": "open list closes",
                    "waitOpen": true,
                    "isDrop": false
                }, {
                    "tag": "opening list keeps opening",
                    "waitOpen": false,
                    "isDrop": true
                },];
        }

        function test_closeMenu(data) {
            var list = makeList(3);
            var spy = spyOn(list, "valueChange");
            mouseClick(list, 40, 12);
            if (data.waitOpen)
                tryCompare(list, "isDrop", true);
            list.closeMenu();
            tryCompare(list, "contentOffset", data.isDrop ? 0 : list.listHeight);
            compare(list.isDrop, data.isDrop);
            compare(spy.count, 0);
        }

        function test_highlight() {
            var list = makeList(4, {
                    "currentSelect": 1
                });
            open(list);
            var view = findChild(list, "listView");
            mouseMove(list, 40, 24 + 3 * 24 + 12);
            var orange = Qt.color("#cf3e00");
            compare(view.itemAtIndex(3).color, orange);
            compare(view.itemAtIndex(1).color, orange);
            compare(view.itemAtIndex(0).color, Qt.color("transparent"));
            mouseMove(list, 40, 24 + 2 * 24 + 12);
            compare(view.itemAtIndex(3).color, Qt.color("transparent"));
            compare(view.itemAtIndex(2).color, orange);
        }

        function test_scrollBarDrag() {
            var list = makeList(20);
            var drag = spyOn(list, "dragSignal");
            open(list);
            var view = findChild(list, "listView");
            var thumb = findChild(list, "scrollBar");
            compare([thumb.width, thumb.height, thumb.y], [12, 120, 0]);
            verify(thumb.x >= 120 - 15);
            // Drag the thumb by its middle to the bottom.
            var x = thumb.x + 6;
            mousePress(list, x, 24 + 60);
            compare(drag.count, 1);
            compare(drag.signalArguments[0][0], true);
            mouseMove(list, x, 24 + 120, -1, Qt.LeftButton);
            compare(view.contentY - view.originY, 120);
            mouseMove(list, x, 24 + 400, -1, Qt.LeftButton);
            mouseRelease(list, x, 24 + 400);
            compare(view.contentY - view.originY, 240);
            compare(thumb.y, 120);
            compare(drag.count, 2);
            compare(drag.signalArguments[1][0], false);
            // The entries under the pointer are now the last ten.
            clickEntry(list, 9);
            compare(list.currentSelect, 19);
        }
    }
}
