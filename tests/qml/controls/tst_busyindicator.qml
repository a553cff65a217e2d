import QtQuick
import QtTest
import "qrc:/modules/qml/basic"

Item {
    id: root
    width: 200
    height: 100

    Component {
        id: busyComponent
        BusyIndicator {
            anchors.fill: parent
        }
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

            // Down, back up and down again: it keeps pulsing. Every change is
            // watched, so that a slow frame cannot hide a turn.
            var turns = 0;
            var lowest = 1;
            label.opacityChanged.connect(function () {
                    lowest = Math.min(lowest, label.opacity);
                    if (turns % 2 === 0 ? label.opacity < 0.5 : label.opacity > 0.8)
                        ++turns;
                });
            busy.setBusy(true);
            verify(busy.visible);
            tryVerify(function () {
                    return turns >= 3;
                }, 4000);
            verify(lowest >= 0.2 - 1e-9);
            busy.setBusy(false);
            verify(!busy.visible);
            verify(!pulse.running);
            compare(label.opacity, 1.0);
        }
    }
}
