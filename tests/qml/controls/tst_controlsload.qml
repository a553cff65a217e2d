import QtQuick
import QtTest

// Every control loads from the compiled-in resources and builds without a
// single warning, with no properties set.
Item {
    id: root
    width: 1024
    height: 640

    TestCase {
        name: "ControlsLoad"
        when: windowShown

        function init() {
            failOnWarning(/.?/);
        }

        function test_load_data() {
            var r4 = "qrc:/modules/qml/R4/";
            var basic = "qrc:/modules/qml/basic/";
            return [{
                    "tag": "CheckBox",
                    "url": r4 + "CheckBox.qml"
                }, {
                    "tag": "RadioButton",
                    "url": r4 + "RadioButton.qml"
                }, {
                    "tag": "DropDownList",
                    "url": r4 + "DropDownList.qml"
                }, {
                    "tag": "DropDownGrid",
                    "url": r4 + "DropDownGrid.qml"
                }, {
                    "tag": "DropDownSlider",
                    "url": r4 + "DropDownSlider.qml"
                }, {
                    "tag": "SliderButton",
                    "url": r4 + "SliderButton.qml"
                }, {
                    "tag": "RectInput",
                    "url": r4 + "RectInput.qml"
                }, {
                    "tag": "BusyIndicator",
                    "url": basic + "BusyIndicator.qml"
                }, {
                    "tag": "Environment",
                    "url": basic + "Environment.qml"
                }, {
                    "tag": "Menu_Up",
                    "url": basic + "Menu_Up.qml"
                }, {
                    "tag": "KeyCodeString",
                    "url": basic + "KeyCodeString.qml"
                },];
        }

        function test_load(data) {
            var component = Qt.createComponent(data.url);
            compare(component.errorString(), "");
            compare(component.status, Component.Ready);
            var object = createTemporaryObject(component, root);
            verify(object);
            wait(50);   // let a first frame render
        }
    }
}
