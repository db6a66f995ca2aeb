// A player's session on a phone, by touch only once the forge is open: buy ores, merge two,
// drag the new ore into the power slot, release the forge, watch the melt, play, hold the
// road and swerve through the first door; the sector level rises, and after the phone
// switches away and the page reloads, the sector level and the money are still there. The
// drags' sound cues reach Web Audio without the browser's OpenAL timer.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { debugUrl, openGame, useSiteAndBrowser } from './support/game-page.mjs';
import { fingerOn, waitForForgePoint } from './support/touch.mjs';

const shared = useSiteAndBrowser({ before, after });
// The phone at a pixel ratio of 1: the same layout, and SwiftShader draws it fast enough
// for the run to reach its first door in a test's time.
const PHONE_1X = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 1, hasTouch: true, isMobile: true };

const hook = (game, name, types = [], args = []) => game.page.evaluate(([n, t, a]) => Module.ccall(n, 'number', t, a), [name, types, args]);
const setHidden = (page, hidden) =>
    page.evaluate((h) => {
        Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
        Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
        document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);

test('a player forges a sword by touch, runs through a door, and the progress survives a reload', { timeout: 420_000 }, async (t) => {
    const game = await openGame(shared.browser, debugUrl(shared.site.url), PHONE_1X);
    try {
        const started = await game.waitForSnapshot((s) => s.scene === 'GameScene' && s.state === 'Init', 'the game scene', 60_000);
        await game.waitForSnapshot((s) => s.frame > started.frame + 150, 'the start-up settled', 60_000);
        // A returning player with money from earlier runs, at the forge as a run's end opens it.
        assert.equal(await hook(game, 'kf_debug_earn_money', ['number'], [300]), 1);
        assert.equal(await hook(game, 'kf_debug_open_forge'), 1);
        const finger = await fingerOn(game);

        // Two ores bought with the buy button, one tap each, as soon as the panel shows it.
        for (let ore = 1; ore <= 2; ++ore) {
            const money = (await game.snapshot()).money;
            await finger.tap(await waitForForgePoint(game, 'button:buy'));
            await game.waitForSnapshot((s) => s.money < money, `the buy button's tap ${ore} buying an ore`, 5_000);
        }
        await game.page.waitForTimeout(1500);  // the bought ores land on the table

        // One level-1 ore dragged onto another makes a level-2 ore.
        await finger.drag(await waitForForgePoint(game, 'ore:L1'), await waitForForgePoint(game, 'ore:L1:1'));
        const merged = await waitForForgePoint(game, 'ore:L2');
        await game.page.waitForTimeout(800);

        // The level-2 ore dragged into the power slot.
        await finger.drag(await waitForForgePoint(game, 'ore:L2'), await waitForForgePoint(game, 'slot:power'));
        const slotted = await game.waitForSnapshot((s) => s.slots.power === 2, 'the level-2 ore in the power slot');
        t.diagnostic(`merged at (${merged.x.toFixed(0)}, ${merged.y.toFixed(0)}); slots ${JSON.stringify(slotted.slots)}`);

        // The drags were heard: their cues reached Web Audio, each clip scheduled whole when it
        // started, and no timer of the browser's OpenAL walks the sources between frames.
        const audio = await game.page.evaluate(() =>
            Object.values(AL.contexts).map((context) => ({
                timer: context.interval,
                scheduled: Object.values(context.sources)
                    .flatMap((source) => source.audioQueue)
                    .map((node) => ({ whole: node._duration === Infinity || Math.abs(node._duration * node.playbackRate.value - node.buffer.duration) < 1e-3 })),
            })),
        );
        assert.equal(audio.length, 1, 'one audio context');
        assert.equal(audio[0].timer, 0, 'the re-scheduling timer still runs');
        assert.ok(audio[0].scheduled.length > 0, 'no cue of the drags reached Web Audio');
        assert.ok(audio[0].scheduled.every((node) => node.whole), `a clip was scheduled in parts: ${JSON.stringify(audio)}`);

        // Release: the ores drop into the bowl, the melt casts the sword, the play button opens the run.
        await finger.tap(await waitForForgePoint(game, 'button:release'));
        // The play button shows once the melt has cast the sword.
        const deadline = Date.now() + 120_000;
        while (!(await game.renderStats()).texts.includes('开始')) {
            assert.ok(Date.now() < deadline, `the play button never showed; ${JSON.stringify(await game.snapshot())}`);
            await game.page.waitForTimeout(200);
        }
        await finger.tap(await waitForForgePoint(game, 'button:play'));
        const atStart = await game.waitForSnapshot((s) => s.state === 'Init', 'the play button opening the run with one tap', 5_000);
        assert.ok(!(await game.renderStats()).texts.includes('购买'), 'the forge panel is gone in the run');

        // Hold the road and swerve from side to side until the first door is passed.
        const road = { x: 195, y: 590 };
        await finger.down(road);
        await game.waitForSnapshot((s) => s.state === 'InGame', 'the press on the road to start the run');
        let passed = null;
        const runDeadline = Date.now() + 240_000;
        for (let step = 0; !passed; ++step) {
            await finger.move({ x: road.x + 40 * Math.sin(step / 6), y: road.y });
            await game.page.waitForTimeout(100);
            const now = await game.snapshot();
            if (now.sectorLevel > atStart.sectorLevel) passed = now;
            else if (now.swordBroken) assert.fail(`the sword broke before the first door: ${JSON.stringify(now)}`);
            else if (Date.now() > runDeadline) assert.fail(`no door passed in time: ${JSON.stringify(now)}`);
        }
        await finger.up();
        t.diagnostic(`door passed: sector level ${atStart.sectorLevel} -> ${passed.sectorLevel}, money ${passed.money}`);

        // The phone switches away (the game saves as quitting would) and the page reloads.
        await setHidden(game.page, true);
        await game.page.waitForTimeout(500);  // the write-back to IndexedDB
        await game.page.reload();
        await game.page.waitForFunction(() => window.kf && window.kf.ready, null, { timeout: 90_000 });
        const up = await game.waitForSnapshot((s) => s.scene === 'GameScene' && s.state === 'Init', 'the game scene after the reload', 60_000);
        // The sector counters are read from the save as the scene's objects start, a few frames in.
        const reloaded = await game.waitForSnapshot((s) => s.frame > up.frame + 60, 'the game scene started', 60_000);
        assert.equal(reloaded.sectorLevel, passed.sectorLevel, `the sector level was lost in the reload: before ${JSON.stringify(passed)}, after ${JSON.stringify(reloaded)}`);
        assert.equal(reloaded.tutorialComplete, true);
        assert.ok(reloaded.money >= passed.money, `the money fell from ${passed.money} to ${reloaded.money} in the reload`);
        assert.deepEqual(game.problems.pageErrors, [], game.describe());
    } catch (error) {
        t.diagnostic(`screenshot: ${await game.saveScreenshot('plays-like-a-player-failure')}`);
        throw error;
    } finally {
        await game.close();
    }
});
