import QtQuick
import QtTest
import "qrc:/modules/qml/R4"

Item {
    id: root
    width: 400
    height: 200

    Component {
        id: gridComponent
        DropDownGrid {
            x: 10
            y: 10
            width: 100
            // Nine cells, three rows; the last two cells are padding.
            mdItems: ListModel {
                ListElement {
                    textValue: "A"
                }
                ListElement {
                    textValue: "B"
                }
                ListElement {
                    textValue: "C"
                }
                ListElement {
                    textValue: "D"
                }
                ListElement {
                    textValue: "E"
                }
                ListElement {
                    textValue: "F"
                }
                ListElement {
                    textValue: "G"
                }
                ListElement {
                    textValue: ""
                }
                ListElement {
                    textValue: ""
                }
            }
        }
    }

    Component {
        id: spyComponent
        SignalSpy {
        }
    }

    TestCase {
        name: "DropDownGrid"
        when: windowShown

        function init() {
            failOnWarning(/.?/);
        }

        function makeGrid() {
            var grid = createTemporaryObject(gridComponent, root);
            verify(grid);
            return grid;
        }

        function spyOn(target, signalName) {
            return createTemporaryObject(spyComponent, root, {
                    "target": target,
                    "signalName": signalName
                });
        }

        function open(grid) {
            mouseClick(grid, 30, 12);
            tryCompare(grid, "isDrop", true);
        }

        // Centre of cell i, filled row by row.
        function clickCell(grid, i) {
            mouseClick(grid, (i % 3) * 100 + 30, 24 + Math.floor(i / 3) * 24 + 12);
        }

        function test_layout() {
            var grid = makeGrid();
            compare(grid.textValue, "A");
            var dropArea = findChild(grid, "dropArea");
            verify(!dropArea.visible);
            var slide = findChild(grid, "slideAnim");
            mouseClick(grid, 30, 12);
            verify(slide.running);
            compare([slide.duration, slide.easing.type], [180 - 10 * 9, Easing.OutQuad]);
            tryCompare(grid, "isDrop", true);
            compare([dropArea.y, dropArea.width, dropArea.height], [24, 300, 72]);
            var cells = findChild(grid, "grid");
            compare([cells.children[4].x, cells.children[4].y], [100, 24]);
            compare([cells.children[6].x, cells.children[6].y], [0, 48]);
        }

        function test_cellClick_data() {
            return [{
                    "tag": "cell with text",
                    "cell": 4,
                    "select": 4,
                    "text": "E"
                }, {
                    "tag": "last cell with text",
                    "cell": 6,
                    "select": 6,
                    "text": "G"
                }, {
                    "tag": "empty cell",
                    "cell": 7,
                    "select": 0,
                    "text": "A"
                }, {
                    "tag": "last empty cell",
                    "cell": 8,
                    "select": 0,
                    "text": "A"
                },];
        }

        function test_cellClick(data) {
            var grid = makeGrid();
            var btnClick = spyOn(grid, "btnClick");
            var valueChange = spyOn(grid, "valueChange");
            open(grid);
            compare(btnClick.count, 0);
            var selectedAtSignal = [];
            grid.btnClick.connect(function () {
                    selectedAtSignal.push(grid.currentSelect);
                });
            clickCell(grid, data.cell);
            compare(btnClick.count, 1);
            compare(selectedAtSignal, [data.select]);
            compare(grid.currentSelect, data.select);
            compare(grid.textValue, data.text);
            verify(!grid.isDrop);
            tryCompare(findChild(grid, "dropArea"), "visible", false);
            compare(valueChange.count, 0);
        }

        function test_closeMenu_data() {
            return [{
                    "tag": "open grid",
                    "waitOpen": true
                }, {
                    "tag": "opening grid",
                    "waitOpen": false
                },];
        }

        function test_closeMenu(data) {
            var grid = makeGrid();
            mouseClick(grid, 30, 12);
            if (data.waitOpen)
                tryCompare(grid, "isDrop", true);
            else
                tryVerify(function () {
                        return grid.contentOffset < 72;
                    });
            grid.closeMenu();
            tryCompare(grid, "contentOffset", 72);
            wait(150);
            compare(grid.contentOffset, 72);
            verify(!grid.isDrop);
            verify(!findChild(grid, "dropArea").visible);
        }

        function test_boxTogglesAndIgnoresClicksWhileSliding() {
            var grid = makeGrid();
            mouseClick(grid, 30, 12);
            mouseClick(grid, 30, 12);
            tryCompare(grid, "isDrop", true);
            mouseClick(grid, 30, 12);
            tryCompare(grid, "contentOffset", 72);
            verify(!grid.isDrop);
        }

        function test_highlight() {
            var grid = makeGrid();
            open(grid);
            var cells = findChild(grid, "grid");
            var orange = Qt.color("#cf3e00");
            mouseMove(grid, 230, 24 + 24 + 12);
            compare(cells.children[5].color, orange);
            compare(cells.children[0].color, orange);
            compare(cells.children[1].color, Qt.color("transparent"));
        }
    }
}
