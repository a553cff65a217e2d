import QtQuick
import QtTest

// The interface's start-up on both command families, driven from QML on the
// real bridge: what reaches the mouse and what the screens show.
InterfaceHost {
    id: top

    TestCase {
        name: "StartUp"

        function start(model) {
            rig.reset(model);
            var loader = createTemporaryObject(interfaceComponent, top);
            verify(loader.item !== null);
            rig.clearRecords();
            return loader.item;
        }

        function test_initUI_data() {
            return [{
                    "tag": "553 gun",
                    "model": {
                        "gun": true
                    },
                    "blocks": ["8b 00 00 00 00 00 00"],
                    "editorBox": 100
                }, {
                    "tag": "560 no gun",
                    "model": {
                        "family560": true
                    },
                    "blocks": ["82 00 00 00 00 00 00", "84 01 00 00 00 00 00"],
                    "editorBox": 76
                },];
        }

        function test_initUI(data) {
            var root = start(data.model);
            root.initUI();
            compare(rig.blocks(), data.blocks);
            verify(!rig.viewEnabled());
            tryVerify(function () {
                    return rig.viewEnabled();
                }, 5000);
            verify(root.mainScreenUp);
            compare(top.findChild(root, "editorBox").height, data.editorBox);
            // The stored profile reached the screens.
            compare(top.findChild(root, "dpiSettingMain").currentDpiCount, Number(rig.profileValue("mouse/currentDpiCount")));
        }

        function test_reportRateChoice() {
            var root = start({
                    "family560": true
                });
            root.initUI();
            tryVerify(function () {
                    return rig.viewEnabled();
                }, 5000);
            rig.clearRecords();
            var list = top.findChild(root, "reportRateList");
            // Choosing "125Hz" stores the position and sends the interval 8
            // to each of the four device profiles.
            list.valueChange(0);
            compare(Number(rig.profileValue("mouse/reportRate")), 0);
            compare(rig.reportRate(1), 8);
        }
    }
}
