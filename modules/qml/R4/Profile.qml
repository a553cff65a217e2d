import QtQuick

// The profile manager: up to six named profiles. Its list is also the model
// of the title-bar selector through which the user switches profiles.
ModalFrame {
    id: profileScreen

    property int profileNo: -1
    property alias profileDataModel0: profiles
    property int selectedEntry: 0
    property var profileLang: ["config", "New", "Import", "Delete", "Export", "Standard", "", "", "", "", "",
        "", "", "", "", "", "", "", "", ""]
    property string colorOrange: "#cf3e00"
    property string colorBlue: "#09347f"
    property int fontNormalSize: 12

    signal changeProfile(var tmpProfileNo)
    signal closed()

    width: 415
    height: 288
    title: profileLang[0]

    ListModel { id: profiles }

    // Stored texts are the name with the profile's one-digit number appended.
    function storedTexts() {
        var out = [];
        for (var i = 0; i < profiles.count; ++i)
            out.push(profiles.get(i).textValue + profiles.get(i).profileNo);
        return out;
    }

    function init() {
        var read = ui_View.getNameList(2);
        if (read.length === 2 && String(read[1]) === "loadermorvek")
            read = [read[0]];
        profiles.clear();
        for (var i = 0; i < read.length && profiles.count < 6; ++i) {
            var text = String(read[i]);
            var number = parseInt(text.charAt(text.length - 1), 10);
            if (text.length < 1 || isNaN(number))
                continue;
            profiles.append({ textValue: text.substring(0, text.length - 1), profileNo: number });
        }
        if (profiles.count === 0)
            profiles.append({ textValue: profileLang[5], profileNo: 0 });
        selectedEntry = Math.max(0, positionOf(profileNo));
        profiles.setProperty(0, "textValue", profileLang[5]);
        ui_View.updataNameList(2, storedTexts());
    }

    // List position of the entry holding a stored profile number (-1: none).
    function positionOf(number) {
        for (var i = 0; i < profiles.count; ++i) {
            if (profiles.get(i).profileNo === number)
                return i;
        }
        return -1;
    }

    // Stored profile number of a list position.
    function numberAt(position) {
        var entry = profiles.get(position);
        return entry ? entry.profileNo : -1;
    }

    function profileFocus() {}

    function close() {
        visible = false;
        profileFocus();
        closed();
    }

    onCloseClicked: close()
    onBackgroundPressed: profileFocus()

    ListView {
        objectName: "profileList"
        x: 16
        y: 16
        width: 384
        height: Math.min(180, profiles.count * 27)
        clip: true
        model: profiles
        delegate: Rectangle {
            required property int index
            required property string textValue
            width: 384
            height: 27
            color: (entryHover.containsMouse || index === profileScreen.selectedEntry) ? profileScreen.colorOrange : profileScreen.colorBlue
            border.color: profileScreen.colorGray0
            Text {
                x: 8
                height: parent.height
                verticalAlignment: Text.AlignVCenter
                text: textValue
                color: "#ffffff"
                font.family: profileScreen.fontFamily
                font.pixelSize: profileScreen.fontNormalSize
            }
            MouseArea {
                id: entryHover
                anchors.fill: parent
                hoverEnabled: true
                onClicked: profileScreen.selectedEntry = index
            }
        }
    }
}
