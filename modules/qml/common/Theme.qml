pragma Singleton
import QtQuick
import "values.js" as Values

// The look of every screen and control in one place: fonts, colours and the
// pictures of the skin in use. Screens and controls keep their own
// properties of the same names (a control can still be given other values)
// and take their defaults from here.
QtObject {
    // ---- Fonts ------------------------------------------------------------
    readonly property string fontFamily: "微软雅黑"
    readonly property int fontMinSize: 10
    readonly property int fontNormalSize: 12
    readonly property int fontMiddleSize: 14
    readonly property int fontMaxSize: 16

    // ---- Colours ----------------------------------------------------------
    readonly property string fontColor: "#ffffff"
    readonly property string colorGray0: "#1a1a1a"
    readonly property string colorGray1: "#3c3c3c"
    readonly property string colorGray2: "#969696"
    readonly property string colorGray3: "#d1d1d1"
    readonly property string colorBlue: "#09347f"
    readonly property string colorOrange: "#cf3e00"
    readonly property string colorBlack: "#000000"

    // ---- Pictures ---------------------------------------------------------
    // The skin whose pictures are shown; there is one today.
    property int skin: 1

    readonly property string background: "qrc:/modules/img/background.png"
    readonly property string titleBar: "qrc:/modules/img/titleBar.png"
    readonly property string titleLogo: "qrc:/modules/img/titleLogo.png"
    readonly property string powerOn: Values.imagePath("index", skin, "powerOn")
    readonly property string ask: Values.imagePath("index", skin, "ask")
    readonly property string askH: Values.imagePath("index", skin, "askH")
    readonly property string minBtn: Values.imagePath("index", skin, "minBtn")
    readonly property string minBtnH: Values.imagePath("index", skin, "minBtnH")
    readonly property string closeBtn: Values.imagePath("index", skin, "closeBtn")
    readonly property string closeBtnH: Values.imagePath("index", skin, "closeBtnH")
    readonly property string back: Values.imagePath("index", skin, "back")
    readonly property string backH: Values.imagePath("index", skin, "backH")
    readonly property string sureBtn: Values.imagePath("index", skin, "sureBtn")
    readonly property string dropBtn: Values.imagePath("index", skin, "dropBtn")
    readonly property string dropBtnU: Values.imagePath("index", skin, "dropBtnU")
    readonly property string slide: Values.imagePath("index", skin, "slide")
    readonly property string checkBtn: Values.imagePath("index", skin, "checkBtn")
    readonly property string mousePicture: Values.imagePath("mouse", skin, "mouse")
    readonly property string colorBar: Values.imagePath("lightControl", skin, "colorBar")
    readonly property string speedScale: Values.imagePath("lightControl", skin, "speedScale")
    readonly property string macroKeyDelay: Values.imagePath("macros", skin, "macroKeyDelay")
    readonly property string macroKeyPress: Values.imagePath("macros", skin, "macroKeyPress")
    readonly property string macroKeyRelease: Values.imagePath("macros", skin, "macroKeyRelease")
    readonly property string macroMousePress: Values.imagePath("macros", skin, "macroMousePress")
    readonly property string macroMouseRelease: Values.imagePath("macros", skin, "macroMouseRelease")
    // The gun pictures exist in the first skin only.
    readonly property string gunTarget: Values.imagePath("gun", 1, "target")
}
