import QtQuick
import QtTest

// The gun editor inside the real interface, on the real bridge and the
// virtual mouse: presets chosen for the slots, the pull and the fire period
// edited with the pointer, what the gun file holds and what the mouse gets
// when the editor is closed, and the factory reset.
InterfaceHost {
    id: top

    TestCase {
        name: "GunControl"
        when: windowShown

        property var root: null
        property var gun: null

        function part(name) {
            var item = top.findChild(gun, name);
            verify(item !== null, name);
            return item;
        }

        // The interface on a gun model whose button 5 fires the first gun,
        // so that the key matrix carries the slots' fire periods; presets
        // are stored into the gun file before the start.
        function start(family560, presets) {
            rig.reset({
                    "family560": family560,
                    "gun": true
                });
            ui_View.setData("mouseKeyMatrix/4", [8, 0, 1, 0]);
            for (var p in presets || {})
                ui_View.mouseSaveGundata(Number(p), presets[p]);
            var loader = createTemporaryObject(interfaceComponent, top);
            root = loader.item;
            root.initUI();
            tryVerify(function () {
                    return top.interfaceUp(root);
                }, 5000);
            gun = root.screen("gunControlMain");
            root.openGunEditor();
            rig.clearRecords();
        }

        function stored(i) {
            return ui_View.getGunData(i).map(String);
        }

        function choose(list, index) {
            mouseClick(list, list.width / 2, 12);
            tryVerify(function () {
                    return list.isDrop;
                });
            mouseClick(list, 20, 24 + 24 * index + 12);
            // The choice is delivered once the list has slid shut.
            var dropArea = top.findChild(list, "dropArea");
            tryVerify(function () {
                    return !dropArea.visible;
                });
        }

        function clickPreset(i) {
            var list = part("presetList");
            list.positionViewAtIndex(i, ListView.Contain);
            mouseClick(list.itemAtIndex(i), 200, 20);
        }

        // What the mouse holds for gun slot k (0..2): [times, x, y].
        function slotOnMouse(k, family560) {
            if (!family560)
                return rig.gunSlot(k);
            var image = rig.profileImage(k + 2).split(" ");
            compare(image[78], "f0");
            return image.slice(79, 82).join(" ");
        }

        function matrixEntry(n, e) {
            return rig.keyMatrix(n).split(" ").slice(4 * e, 4 * e + 4).join(" ");
        }

        function test_editAndClose_data() {
            return [{
                    "tag": "553",
                    "family560": false
                }, {
                    "tag": "560",
                    "family560": true
                }];
        }
        function test_editAndClose(data) {
            start(data.family560);
            // The slot selector starts at the first slot, showing its preset
            // with the period of 9 ms the gun file gives it.
            compare(part("slotList").textValue, gun.gunControlLang[1] + "1");
            compare(gun.selectedPreset, 0);
            compare(part("rateSlider").textValue, "9MS");

            // The second and third slot both take SCAR-L.
            choose(part("slotList"), 1);
            compare(gun.selectedPreset, 1);
            clickPreset(3);
            choose(part("slotList"), 2);
            clickPreset(3);
            compare(String(rig.configValue("mouse/selectGun")), "0,3,3");
            verify(gun.isSave);

            // The first slot takes AKM, whose pull and period are dragged.
            choose(part("slotList"), 0);
            clickPreset(1);
            compare(part("yBox").textValue, "7");
            var target = part("target");
            var dot = part("redDot");
            var y0 = dot.y + 4;
            mousePress(target, 95, y0);
            mouseMove(target, 95, y0 + 20);
            mouseMove(target, 95, y0 + 40);
            mouseRelease(target, 95, y0 + 40);
            compare(part("yBox").textValue, "34");
            compare(stored(1), ["AKM", "L-Click", "9", "0", "34", "0"]);
            var rate = part("rateSlider");
            mouseClick(rate, 60, 12);
            tryVerify(function () {
                    return rate.isDrop;
                });
            var slider = top.findChild(rate, "slider");
            var hx = top.findChild(rate, "handle").x + 6;
            mousePress(slider, hx, 3);
            mouseMove(slider, hx + 10, 3);
            mouseMove(slider, hx + 20, 3);
            mouseRelease(slider, hx + 20, 3);
            compare(rate.textValue, "29MS");
            compare(stored(1), ["AKM", "L-Click", "29", "0", "34", "0"]);

            // Closing sends the three slots, then the key matrix with the
            // slots' fire periods (29, 10, 10 ms).
            mouseClick(top.findChild(gun, "closeImage"));
            verify(!gun.visible && !gun.isSave);
            verify(!top.findChild(root, "mask").visible);
            compare(slotOnMouse(0, data.family560), "00 00 22");
            compare(slotOnMouse(1, data.family560), "00 00 06");
            compare(slotOnMouse(2, data.family560), "00 00 06");
            compare(matrixEntry(2, 0), "0b 00 1d 00");
            compare(matrixEntry(3, 0), "0b 01 0a 00");
            compare(matrixEntry(4, 0), "0b 02 0a 00");

            // Closing again without a change sends nothing.
            root.openGunEditor();
            rig.clearRecords();
            mouseClick(top.findChild(gun, "closeImage"));
            compare(rig.blocks(), []);
        }

        // The factory reset stores and sends the factory presets of the
        // first three slots.
        function test_resetData() {
            start(false, {
                    0: ["M416", "L-Click", "30", "0", "40", "3"],
                    1: ["AKM", "L-Click", "12", "0", "1", "0"]
                });
            gun.selectGun1 = 4;
            choose(part("slotList"), 2);
            root.factoryReset();
            compare(stored(0), ["M416", "L-Click", "9", "0", "5", "3"]);
            compare(stored(1), ["AKM", "L-Click", "9", "0", "7", "0"]);
            compare(stored(2), ["M16A4", "L-Click", "9", "0", "8", "0"]);
            compare(String(rig.configValue("mouse/selectGun")), "0,1,2");
            compare(rig.gunSlot(0), "03 00 05");
            compare(rig.gunSlot(1), "00 00 07");
            compare(rig.gunSlot(2), "00 00 08");
            // The editor shows the first slot and its preset; the next close
            // sends again.
            compare(part("slotList").currentSelect, 0);
            compare(gun.selectedPreset, 0);
            compare(part("yBox").textValue, "5");
            compare(part("rateSlider").textValue, "9MS");
            verify(gun.isSave);
        }

        // A stored pull beyond 64 is loaded and sent as 64; the Y box takes
        // 0 .. 64; the X box cannot be edited.
        function test_pullRange() {
            start(false, {
                    2: ["M16A4", "L-Click", "9", "7", "99", "0"]
                });
            compare(gun.gunNumberModel.get(2).gunY, "64");
            var yBox = part("yBox");
            yBox.txtInput.forceActiveFocus();
            yBox.textValue = "80";
            gun.gunControlFocus();
            compare(yBox.textValue, "64");
            compare(part("redDot").y, 183);
            compare(stored(0)[4], "64");
            var xBox = part("xBox");
            mouseClick(xBox);
            keyClick("5");
            compare(xBox.textValue, "0");
            gun.selectGun3 = 2;
            mouseClick(top.findChild(gun, "closeImage"));
            compare(rig.gunSlot(2), "00 07 40");
        }

        // A click on the rate track stores the period it shows, as a drag
        // of the handle does.
        function test_trackClickStores() {
            start(false);
            var rate = part("rateSlider");
            mouseClick(rate, 60, 12);
            tryVerify(function () {
                    return rate.isDrop;
                });
            mouseClick(top.findChild(rate, "slider"), 60, 3);
            tryVerify(function () {
                    return rate.textValue !== "9MS";
                });
            tryVerify(function () {
                    return stored(0)[2] !== "9";
                });
            compare(stored(0)[2] + "MS", rate.textValue);
            verify(gun.isSave);
        }

        function test_timesAndEndness() {
            start(false);
            var times = part("timesBox");
            var endness = part("endness");
            verify(endness.isSelect);
            times.txtInput.forceActiveFocus();
            times.textValue = "5";
            gun.gunControlFocus();
            verify(!endness.isSelect);
            compare(stored(0)[5], "5");
            // Ticking it makes the burst endless again.
            mouseClick(endness);
            verify(endness.isSelect);
            compare(times.textValue, "0");
            compare(stored(0)[5], "0");
            // Clearing it asks for a count.
            mouseClick(endness);
            verify(times.txtInput.activeFocus);
        }
    }
}
