import QtQuick
import QtTest
import "qrc:/modules/qml/R4"

Item {
    id: root
    width: 300
    height: 120

    Component {
        id: sliderComponent
        // The inner slider is 104 wide: travel 86, x from 3 to 89.
        DropDownSlider {
            x: 20
            y: 10
            width: 120
            textValue: "Rate"
        }
    }

    Component {
        id: spyComponent
        SignalSpy {
        }
    }

    TestCase {
        name: "DropDownSlider"
        when: windowShown

        function init() {
            failOnWarning(/.?/);
        }

        function makeControl() {
            var control = createTemporaryObject(sliderComponent, root);
            verify(control);
            return control;
        }

        function spyOn(target, signalName) {
            return createTemporaryObject(spyComponent, root, {
                    "target": target,
                    "signalName": signalName
                });
        }

        function open(control) {
            mouseClick(control, 40, 12);
            tryCompare(control, "isDrop", true);
        }

        function test_layout() {
            var control = makeControl();
            var dropArea = findChild(control, "dropArea");
            verify(!dropArea.visible);
            var slide = findChild(control, "slideAnim");
            mouseClick(control, 40, 12);
            verify(slide.running);
            compare([slide.duration, slide.easing.type], [180, Easing.OutQuad]);
            tryCompare(control, "isDrop", true);
            compare([dropArea.y, dropArea.height, dropArea.width], [24, 24, 120]);
            var slider = control.sliderControl;
            compare(slider, findChild(control, "slider"));
            compare([slider.x, slider.width], [8, 104]);
            var centre = slider.mapToItem(control, 0, slider.height / 2);
            compare(centre.y, 24 + 12);
        }

        function test_setValueForwards() {
            var control = makeControl();
            var spy = spyOn(control, "valueChange");
            control.setValue(0.5);
            compare(control.sliderControl.handleX, 47);
            compare(spy.count, 1);
            compare(spy.signalArguments[0][0], 47);
        }

        function test_dragForwards() {
            var control = makeControl();
            var drag = spyOn(control, "dragSignal");
            var value = spyOn(control, "valueChange");
            open(control);
            // The handle rests at x 3 of the slider, i.e. 8 + 3 in the control.
            mousePress(control, 8 + 3 + 6, 24 + 12);
            mouseMove(control, 8 + 3 + 6 + 20, 24 + 12, -1, Qt.LeftButton);
            mouseRelease(control, 8 + 3 + 6 + 20, 24 + 12);
            compare(drag.count, 2);
            compare([drag.signalArguments[0][0], drag.signalArguments[1][0]], [true, false]);
            compare(value.count, 1);
            compare(value.signalArguments[0][0], 23);
        }

        function test_boxClicks() {
            var control = makeControl();
            var btnClick = spyOn(control, "btnClick");
            mouseClick(control, 40, 12);
            mouseClick(control, 40, 12);   // during the slide: ignored
            tryCompare(control, "isDrop", true);
            compare(btnClick.count, 1);
            mouseClick(control, 40, 12);   // closes without a signal
            tryCompare(control, "contentOffset", 24);
            verify(!control.isDrop);
            compare(btnClick.count, 1);
        }

        function test_closeMenu_data() {
            return [{
                    "tag": "open closes",
                    "waitOpen": true,
                    "isDrop": false
                }, {
                    "tag": "opening keeps opening",
                    "waitOpen": false,
                    "isDrop": true
                },];
        }

        function test_closeMenu(data) {
            var control = makeControl();
            mouseClick(control, 40, 12);
            if (data.waitOpen)
                tryCompare(control, "isDrop", true);
            control.closeMenu();
            tryCompare(control, "contentOffset", data.isDrop ? 0 : 24);
            compare(control.isDrop, data.isDrop);
        }
    }
}
