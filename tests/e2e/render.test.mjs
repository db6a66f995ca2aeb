// What a player sees and does on a phone: the logo, the loading screen, the game scene, a
// run with the hand and its sword, the forge and a popup are drawn (screenshots in
// build/e2e/), steady frames make no GL objects, the test hooks are inert on a player's page,
// touch and the mouse reach the game without scrolling or zooming the page, the canvas
// follows a rotation, the loading bar follows the download, and the page installs and plays
// offline.
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { after, before, test } from 'node:test';

import { PHONE_3X, debugUrl, openGame, startSite, useSiteAndBrowser } from './support/game-page.mjs';
import { colourCount, decodePng, drawnFraction } from './support/png.mjs';
import { fingerOn, waitForForgePoint } from './support/touch.mjs';

const shared = useSiteAndBrowser({ before, after });
const hook = (game, name, types = [], args = []) => game.page.evaluate(([n, t, a]) => Module.ccall(n, 'number', t, a), [name, types, args]);

async function statsWhen(game, predicate, what, timeout = 30_000) {
    const deadline = Date.now() + timeout;
    let last = null;
    while (Date.now() < deadline) {
        last = await game.renderStats();
        if (last && predicate(last)) return last;
        await game.page.waitForTimeout(40);
    }
    throw new Error(`timed out waiting for ${what}; last stats ${JSON.stringify(last)}; problems ${game.describe()}`);
}

// Screenshots the page into build/e2e/<name>.png and checks that most of it is drawn over the clear colour.
async function expectDrawn(game, name, clearColor) {
    const file = await game.saveScreenshot(name);
    const image = decodePng(await readFile(file));
    const drawn = drawnFraction(image, clearColor);
    assert.ok(drawn > 0.5, `${name}: only ${(drawn * 100).toFixed(1)}% of the screen differs from the clear colour ${clearColor} (${file})`);
    assert.ok(colourCount(image) > 12, `${name}: the screen is nearly flat (${file})`);
    return image;
}

test('the logo, the loading screen and the game scene are drawn on a phone', { timeout: 180_000 }, async (t) => {
    const game = await openGame(shared.browser, shared.site.url, PHONE_3X);
    try {
        await game.page.waitForFunction(() => document.getElementById('loading').hidden, null, { timeout: 30_000 });
        const logo = await statsWhen(game, (s) => s.texts.includes('Kovren Forge'), 'the logo screen');
        // Read while the logo is up: a slow screenshot may outlast the logo screen.
        const logoScene = (await game.snapshot()).scene;
        const logoImage = await expectDrawn(game, 'logo', logo.clearColor);
        // The pixel ratio is capped at 2: 390 x 844 CSS pixels draw into 780 x 1688.
        assert.deepEqual([logo.width, logo.height, logo.pixelRatio], [780, 1688, 2]);
        assert.equal(logoImage.width, 390 * 3, 'the screenshot is taken at the device ratio');
        assert.equal(logoScene, 'LogoScene');

        const loading = await statsWhen(game, (s) => s.texts.some((text) => text.startsWith('Loading')), 'the loading screen');
        const loadingScene = (await game.snapshot()).scene;
        await expectDrawn(game, 'loading', loading.clearColor);
        assert.equal(loadingScene, 'LoadingScene');

        await game.waitForSnapshot((s) => s.scene === 'GameScene' && s.state === 'Init', 'the game scene');
        const scene = await statsWhen(game, (s) => s.texts.includes('关卡1') && s.meshInstances > 0, 'the game scene drawn');
        await expectDrawn(game, 'game', scene.clearColor);
        assert.ok(scene.drawCalls < 100, `${scene.drawCalls} draw calls`);
        assert.equal(scene.missingGlyphs, 0, 'every character of the texts is in the font');
        t.diagnostic(`game scene: ${scene.drawCalls} draw calls, ${scene.triangles} triangles, ${scene.meshInstances} mesh instances, ${scene.cpuMs} ms`);
        assert.deepEqual(game.problems.pageErrors, [], game.describe());
        assert.deepEqual(game.problems.failedRequests, [], game.describe());
    } catch (error) {
        t.diagnostic(`screenshot: ${await game.saveScreenshot('render-failure')}`);
        throw error;
    } finally {
        await game.close();
    }
});

test('a run shows the hand with its sword on the road', { timeout: 180_000 }, async (t) => {
    const game = await openGame(shared.browser, debugUrl(shared.site.url), PHONE_3X);
    try {
        await game.waitForSnapshot((s) => s.scene === 'GameScene' && s.state === 'Init', 'the game scene', 60_000);
        const before = await game.renderStats();
        // The forge's play button opens the run; the sword is cast once the fade has run.
        assert.equal(await hook(game, 'kf_debug_open_runner'), 1);
        // Its nine pieces (blade, tip, guard, gem, grip, pommel...) join the drawn meshes.
        await statsWhen(game, (s) => s.meshInstances >= before.meshInstances + 6, 'the sword drawn');
        await game.page.touchscreen.tap(195, 600);
        await game.waitForSnapshot((s) => s.state === 'InGame', 'the run under way');
        const run = await statsWhen(game, (s) => s.texts.includes('关卡1'), 'the top bar');
        const image = await expectDrawn(game, 'run', run.clearColor);
        // The hand reaches in from the lower edge: its skin colour fills part of the bottom third.
        let skin = 0;
        let pixels = 0;
        for (let y = Math.floor(image.height * 0.66); y < image.height; y += 4) {
            for (let x = 0; x < image.width; x += 4) {
                const i = (y * image.width + x) * 4;
                const [r, g, b] = [image.pixels[i], image.pixels[i + 1], image.pixels[i + 2]];
                skin += r > 200 && g > 150 && g < 200 && b > 120 && b < 175 && r - b > 50 ? 1 : 0;
                ++pixels;
            }
        }
        assert.ok(skin / pixels > 0.02, `the hand covers only ${((skin / pixels) * 100).toFixed(1)}% of the bottom third`);
        assert.ok(run.drawCalls < 100, `${run.drawCalls} draw calls`);
        t.diagnostic(`run: ${run.drawCalls} draw calls, ${run.triangles} triangles, ${run.meshInstances} mesh instances, ${run.cpuMs} ms`);
        assert.deepEqual(game.problems.pageErrors, [], game.describe());
    } catch (error) {
        t.diagnostic(`screenshot: ${await game.saveScreenshot('run-failure')}`);
        throw error;
    } finally {
        await game.close();
    }
});

test('the forge shows its table, slots, ores and panel on a phone', { timeout: 180_000 }, async (t) => {
    const game = await openGame(shared.browser, debugUrl(shared.site.url), PHONE_3X);
    try {
        await game.waitForSnapshot((s) => s.scene === 'GameScene' && s.state === 'Init', 'the game scene', 60_000);
        // The forge opens at the end of a run, never in the game's first moments: let them pass.
        const started = await game.snapshot();
        await game.waitForSnapshot((s) => s.frame > started.frame + 150, 'the start-up settled', 60_000);
        assert.equal(await hook(game, 'kf_debug_earn_money', ['number'], [400]), 1);
        assert.equal(await hook(game, 'kf_debug_open_forge'), 1);
        const finger = await fingerOn(game);
        for (let i = 0; i < 3; ++i) {
            await finger.tap(await waitForForgePoint(game, 'button:buy'));
            await game.page.waitForTimeout(400);
        }
        await waitForForgePoint(game, 'ore:3');
        await game.page.waitForTimeout(1500);  // the bought ores land on the table
        const forge = await statsWhen(game, (s) => ['购买', '耐久', '力量', '速度'].every((text) => s.texts.includes(text)), 'the forge panel and slot labels');
        await expectDrawn(game, 'forge', forge.clearColor);
        assert.ok(forge.drawCalls < 100, `${forge.drawCalls} draw calls`);
        assert.equal(forge.missingGlyphs, 0);
        t.diagnostic(`forge: ${forge.drawCalls} draw calls, ${forge.triangles} triangles, ${forge.meshInstances} mesh instances, ${forge.cpuMs} ms`);
        assert.deepEqual(game.problems.pageErrors, [], game.describe());
    } catch (error) {
        t.diagnostic(`screenshot: ${await game.saveScreenshot('forge-failure')}`);
        throw error;
    } finally {
        await game.close();
    }
});

test('a popup draws over the game with its texts', { timeout: 180_000 }, async (t) => {
    const game = await openGame(shared.browser, debugUrl(shared.site.url), PHONE_3X);
    try {
        await game.waitForSnapshot((s) => s.scene === 'GameScene' && s.state === 'Init', 'the game scene', 60_000);
        assert.equal(await hook(game, 'kf_debug_open_popup', ['string'], ['NoSuchPopup']), 0, 'an unknown popup opens nothing');
        assert.equal(await hook(game, 'kf_debug_open_popup', ['string'], ['GiftPopup']), 1);
        const popup = await statsWhen(game, (s) => s.texts.includes('第1关的礼物') && s.texts.includes('感谢你玩到第1关！'), 'the popup texts');
        await game.page.waitForTimeout(800);  // the opening's scale-in
        const image = await expectDrawn(game, 'popup', popup.clearColor);
        // The panel sits in the middle of the screen in its own colour (a deep rose).
        let panel = 0;
        let pixels = 0;
        for (let y = Math.floor(image.height * 0.3); y < image.height * 0.7; y += 6) {
            for (let x = Math.floor(image.width * 0.15); x < image.width * 0.85; x += 6) {
                const i = (y * image.width + x) * 4;
                const [r, g, b] = [image.pixels[i], image.pixels[i + 1], image.pixels[i + 2]];
                panel += r > g + 40 && b > g + 10 ? 1 : 0;
                ++pixels;
            }
        }
        assert.ok(panel / pixels > 0.2, `the popup's panel covers only ${((panel / pixels) * 100).toFixed(1)}% of the middle`);
        assert.equal(popup.missingGlyphs, 0);
        assert.deepEqual(game.problems.pageErrors, [], game.describe());
    } catch (error) {
        t.diagnostic(`screenshot: ${await game.saveScreenshot('popup-failure')}`);
        throw error;
    } finally {
        await game.close();
    }
});

test('a steady frame makes no GL objects', { timeout: 180_000 }, async () => {
    const game = await openGame(shared.browser, shared.site.url);
    try {
        await game.waitForSnapshot((s) => s.scene === 'GameScene', 'the game scene', 60_000);
        await game.page.waitForTimeout(1000);
        const before = await game.renderStats();
        await game.page.waitForTimeout(1500);
        const later = await game.renderStats();
        assert.ok(later.frames > before.frames + 5, `only ${later.frames - before.frames} frames in 1.5 s`);
        assert.equal(later.glObjectsCreated, before.glObjectsCreated, 'GL objects were made while nothing changed');
        // A player's page, opened without the debug flag: the test hooks do nothing.
        assert.equal(await hook(game, 'kf_debug_earn_money', ['number'], [1000]), 0);
        assert.equal(await hook(game, 'kf_debug_open_forge'), 0);
        assert.equal(await hook(game, 'kf_debug_start_sector', ['string'], ['IronKeep']), 0);
        assert.equal(await hook(game, 'kf_debug_hold_frames', ['number'], [1]), 0);
        assert.equal((await game.snapshot()).money, 0);
    } finally {
        await game.close();
    }
});

test('touch and the mouse reach the game and never scroll, zoom or select the page', { timeout: 180_000 }, async () => {
    const phone = await openGame(shared.browser, shared.site.url);
    try {
        await phone.waitForSnapshot((s) => s.scene === 'GameScene' && s.state === 'Init', 'the game scene', 60_000);
        // A swipe and a pinch over the canvas move nothing on the page.
        const cdp = await phone.context.newCDPSession(phone.page);
        const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
        await touch('touchStart', [{ x: 200, y: 700 }]);
        for (let step = 1; step <= 5; ++step) await touch('touchMove', [{ x: 200 - step * 20, y: 700 - step * 60 }]);
        await touch('touchEnd', []);
        await touch('touchStart', [{ x: 150, y: 400 }, { x: 250, y: 400 }]);
        await touch('touchMove', [{ x: 80, y: 400 }, { x: 320, y: 400 }]);
        await touch('touchEnd', []);
        const page = await phone.page.evaluate(() => ({
            scrollY: window.scrollY,
            scale: window.visualViewport ? window.visualViewport.scale : 1,
            selected: String(window.getSelection()),
            touchAction: getComputedStyle(document.getElementById('canvas')).touchAction,
        }));
        assert.deepEqual(page, { scrollY: 0, scale: 1, selected: '', touchAction: 'none' });
        // The swipe was a press on the road: the run began.
        await phone.waitForSnapshot((s) => s.state === 'InGame', 'the first touch to start the run');
    } finally {
        await phone.close();
    }

    const desktop = await openGame(shared.browser, shared.site.url, { hasTouch: false, isMobile: false, deviceScaleFactor: 1 });
    try {
        await desktop.waitForSnapshot((s) => s.scene === 'GameScene' && s.state === 'Init', 'the game scene', 60_000);
        await desktop.page.mouse.click(195, 600);
        await desktop.waitForSnapshot((s) => s.state === 'InGame', 'the mouse click to start the run');
    } finally {
        await desktop.close();
    }
});

test('the canvas follows a rotation of the phone', { timeout: 120_000 }, async () => {
    const game = await openGame(shared.browser, shared.site.url);
    try {
        await game.waitForSnapshot((s) => s.frame > 0 && s.width === 780 && s.height === 1688, 'the portrait canvas');
        await game.page.setViewportSize({ width: 844, height: 390 });
        await game.waitForSnapshot((s) => s.width === 1688 && s.height === 780, 'the landscape canvas');
        await game.page.setViewportSize({ width: 390, height: 844 });
        await game.waitForSnapshot((s) => s.width === 780 && s.height === 1688, 'the portrait canvas again');
    } finally {
        await game.close();
    }
});

test('the loading bar follows the download of the game', { timeout: 180_000 }, async () => {
    const context = await shared.browser.newContext({ viewport: { width: 390, height: 844 } });
    try {
        const page = await context.newPage();
        const cdp = await context.newCDPSession(page);
        await cdp.send('Network.enable');
        // About 1.5 s for the wasm: long enough to see the bar part-way.
        await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 20, downloadThroughput: 500_000, uploadThroughput: 500_000 });
        await page.goto(shared.site.url, { waitUntil: 'commit' });
        await page.waitForFunction(() => window.kf && window.kf.loaded > 0.05 && window.kf.loaded < 0.95, null, { timeout: 60_000, polling: 20 });
        const width = await page.evaluate(() => parseFloat(document.querySelector('#loading .fill').style.width));
        assert.ok(width > 0 && width < 100, `the bar is at ${width}%`);
        await page.waitForFunction(() => window.kf && window.kf.loaded === 1 && document.getElementById('loading').hidden, null, { timeout: 90_000 });
    } finally {
        await context.close();
    }
});

test('the page can be added to the home screen and plays offline once loaded', { timeout: 180_000 }, async () => {
    const site = await startSite();  // its own server, to take it away
    const game = await openGame(shared.browser, site.url);
    try {
        const manifest = await game.page.evaluate(async () => {
            const link = document.querySelector('link[rel=manifest]');
            const response = await fetch(link.href);
            const body = await response.json();
            const icons = await Promise.all(body.icons.map(async (icon) => (await fetch(icon.src)).headers.get('content-type')));
            return { type: response.headers.get('content-type'), body, icons };
        });
        assert.match(manifest.type, /^application\/manifest\+json/);
        assert.equal(manifest.body.display, 'fullscreen');
        assert.equal(manifest.body.orientation, 'portrait');
        assert.deepEqual(manifest.icons, ['image/png', 'image/png']);
        assert.deepEqual(manifest.body.icons.map((i) => i.sizes), ['192x192', '512x512']);

        await game.page.waitForFunction(() => navigator.serviceWorker && navigator.serviceWorker.controller, null, { timeout: 60_000 });
        await game.page.waitForFunction(async () => (await caches.keys()).length > 0 && (await (await caches.open('kovren-forge')).keys()).length >= 7, null, { timeout: 60_000 });
        await site.close();
        await game.page.reload({ waitUntil: 'load' });
        await game.page.waitForFunction(() => window.kf && (window.kf.ready || window.kf.aborted), null, { timeout: 90_000 });
        const offline = await game.waitForSnapshot((s) => s.frame > 0, 'a frame with the server gone', 60_000);
        assert.equal(offline.webgl2, true);
        assert.equal(await game.page.evaluate(() => window.kf.aborted), null);
    } finally {
        await game.close();
        await site.close().catch(() => {});
    }
});
