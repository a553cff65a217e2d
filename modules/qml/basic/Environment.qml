import QtQuick

// The window's background with the title logo. The title-bar image is
// loaded but stays hidden.
Item {
    id: control

    width: 1024
    height: 640

    property url background
    property url titleBar
    property url titleLogo

    Image {
        objectName: "backgroundImage"
        asynchronous: true
        width: 1024
        height: 640
        source: control.background
    }

    Image {
        objectName: "titleBarImage"
        asynchronous: true
        source: control.titleBar
        visible: false
    }

    Image {
        objectName: "titleLogoImage"
        asynchronous: true
        x: 450
        y: 24
        source: control.titleLogo
    }
}
