import QtQuick
import QtTest
import "qrc:/modules/qml/basic"

Item {
    id: root
    width: 200
    height: 100

    Component {
        id: busyComponent
        BusyIndicator { anchors.fill: parent }
    }

    TestCase {
        name: "BusyIndicator"
        when: windowShown

        function init() {
            failOnWarning(/.?/);
        }

        function test_pulsesWhileBusy() {
            var busy = createTemporaryObject(busyComponent, root);
            var label = findChild(busy, "label");
            var pulse = findChild(busy, "pulse");
            compare(label.text, "LOADING ......");
            verify(!busy.visible);
            verify(!pulse.running);
            compare([pulse.animations[0].from, pulse.animations[0].to, pulse.animations[0].duration], [1.0, 0.2, 400]);
            compare([pulse.animations[1].from, pulse.animations[1].to, pulse.animations[1].duration], [0.2, 1.0, 400]);

            busy.setBusy(true);
            verify(busy.visible);
            // Down to 0.2, back up, and down again: it keeps pulsing.
            tryVerify(function () { return label.opacity < 0.25; }, 2000);
            tryVerify(function () { return label.opacity > 0.95; }, 2000);
            tryVerify(function () { return label.opacity < 0.25; }, 2000);
            verify(label.opacity >= 0.2);

            busy.setBusy(false);
            verify(!busy.visible);
            verify(!pulse.running);
            compare(label.opacity, 1.0);
        }
    }
}
