import QtQuick
import QtTest
import "qrc:/modules/qml/basic"

Item {
    id: root
    width: 1024
    height: 640

    Component {
        id: environmentComponent
        Environment {
        }
    }

    TestCase {
        name: "Environment"
        when: windowShown

        function init() {
            failOnWarning(/.?/);
        }

        function test_layout() {
            var environment = createTemporaryObject(environmentComponent, root);
            verify(environment);
            compare([environment.width, environment.height], [1024, 640]);
            var background = findChild(environment, "backgroundImage");
            compare([background.x, background.y, background.width, background.height], [0, 0, 1024, 640]);
            var logo = findChild(environment, "titleLogoImage");
            compare([logo.x, logo.y], [450, 24]);
            verify(logo.visible);
            verify(!findChild(environment, "titleBarImage").visible);
        }
    }
}
