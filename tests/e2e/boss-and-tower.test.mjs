// The two set pieces at the end of their sectors, seen on a phone: a run started at the first
// boss sector reaches its boss battle (the screenshot shows the warning zone on the road), and
// a run started at the first bonus sector reaches the high-score tower (the screenshots show
// the climb, and on the next run the best height's mark). Each run starts at its sector
// through the page's start-sector hook, then a finger holds the road and swerves as a
// player's thumb does.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { after, before, test } from 'node:test';

import { debugUrl, openGame, useSiteAndBrowser } from './support/game-page.mjs';
import { decodePng, drawnFraction } from './support/png.mjs';
import { fingerOn } from './support/touch.mjs';

const shared = useSiteAndBrowser({ before, after });
// The phone at a pixel ratio of 1: SwiftShader draws it fast enough for a run to reach the
// end of its sector in a test's time.
const PHONE_1X = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 1, hasTouch: true, isMobile: true };
const ROAD = { x: 195, y: 590 };
const SWERVE_X = 80;  // CSS pixels right of the road's middle: the next lane's targets

const startSector = (game, name) => game.page.evaluate((n) => Module.ccall('kf_debug_start_sector', 'number', ['string'], [n]), name);

// Opens the page, asks for the sector while the logo plays, and waits for the game scene's
// track to stand at it.
async function openRunAt(name) {
    const game = await openGame(shared.browser, debugUrl(shared.site.url), PHONE_1X);
    await startSectorWhenRunning(game, name);
    return game;
}

async function startSectorWhenRunning(game, name) {
    await game.waitForSnapshot((s) => s.frame > 0, 'the first frame', 60_000);
    assert.equal(await startSector(game, 'NoSuchSector'), 0, 'an unknown sector was taken');
    assert.equal(await startSector(game, name), 1, `the start-sector hook refused ${name}`);
    await game.waitForSnapshot((s) => s.scene === 'GameScene' && s.state === 'Init' && s.sector === name, `the track at ${name}`, 60_000);
}

const setHidden = (page, hidden) =>
    page.evaluate((h) => {
        Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
        Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
        document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);

// Holds the road and swerves between the middle lane and the right one until `done(snapshot)`
// holds in some frame; the page then holds its frame loop there, so the screen shows that
// moment until `release()`. Fails if the sword breaks or the time runs out.
async function runUntil(game, done, what, timeout) {
    const finger = await fingerOn(game);
    await finger.down(ROAD);
    await game.waitForSnapshot((s) => s.state === 'InGame', 'the press on the road to start the run');
    // Checked after every frame in the page: the moments looked for can be short.
    await game.page.evaluate((source) => {
        const done = new Function('s', `return (${source})(s);`);
        const watch = () => {
            const now = window.kf.snapshot();
            if (now && done(now)) {
                Module.ccall('kf_debug_hold_frames', 'number', ['number'], [1]);
                window.kfReached = now;
            } else requestAnimationFrame(watch);
        };
        requestAnimationFrame(watch);
    }, done.toString());
    const deadline = Date.now() + timeout;
    for (let step = 0; ; ++step) {
        const reached = await game.page.evaluate(() => window.kfReached ?? null);
        if (reached) {
            const release = () => game.page.evaluate(() => Module.ccall('kf_debug_hold_frames', 'number', ['number'], [0]));
            return { finger, reached, release };
        }
        const now = await game.snapshot();
        assert.ok(!now.swordBroken, `the sword broke before ${what}: ${JSON.stringify(now)}`);
        assert.ok(Date.now() < deadline, `${what} not reached in time: ${JSON.stringify(now)}`);
        await finger.move({ x: ROAD.x + (Math.floor(step / 2) % 2 ? SWERVE_X : 0), y: ROAD.y });
        await game.page.waitForTimeout(80);
    }
}

// Saves the screenshot and checks that most of it is drawn (not the page's clear colour).
async function saveDrawn(game, name) {
    const file = await game.saveScreenshot(name);
    const stats = await game.renderStats();
    const fraction = drawnFraction(decodePng(readFileSync(file)), stats.clearColor);
    assert.ok(fraction > 0.5, `${name}: only ${(fraction * 100).toFixed(1)}% of the picture differs from the clear colour`);
    return { file, fraction };
}

test('a run from the first boss sector reaches the boss battle and its warning zone', { timeout: 120_000 }, async (t) => {
    const game = await openRunAt('IronKeep');
    try {
        const { finger, reached, release } = await runUntil(game, (s) => s.bossWarning, 'the boss warning zone', 75_000);
        const shot = await saveDrawn(game, 'boss');
        await release();
        await finger.up();
        assert.equal(reached.sectorType, 'Boss');
        assert.ok(reached.bossFight, `the warning zone grows outside a boss battle: ${JSON.stringify(reached)}`);
        t.diagnostic(`boss: ${shot.file} (${(shot.fraction * 100).toFixed(0)}% drawn) at ${JSON.stringify(reached)}`);
        assert.deepEqual(game.problems.pageErrors, [], game.describe());
    } catch (error) {
        t.diagnostic(`screenshot: ${await game.saveScreenshot('boss-failure')}`);
        throw error;
    } finally {
        await game.close();
    }
});

test('a run from the first bonus sector climbs the high-score tower, and the next climb shows the best height', { timeout: 150_000 }, async (t) => {
    const game = await openRunAt('GoldRush');
    try {
        // A returning player's game (past the tutorial), whose progress is saved.
        assert.equal(await game.page.evaluate(() => Module.ccall('kf_debug_earn_money', 'number', ['number'], [0])), 1);
        // A first run's heat climbs only a few segments: the pictures are of the climb's first
        // frame, held there. A first finale has no best height to mark.
        const first = await runUntil(game, (s) => s.climbing, 'the climb of the tower', 60_000);
        const firstShot = await saveDrawn(game, 'tower-first');
        await first.release();
        await first.finger.up();
        assert.equal(first.reached.sector, 'GoldRush');
        assert.equal(first.reached.sectorType, 'Bonus');
        const ended = await game.waitForSnapshot((s) => s.bestHeight > 0, 'the best height saved at the finale\'s end', 30_000);
        t.diagnostic(`first climb: ${firstShot.file} (${(firstShot.fraction * 100).toFixed(0)}% drawn); best height ${ended.bestHeight}`);

        // The phone switches away (the game saves as quitting would), the page reloads, and the
        // next run from the same sector climbs a tower that marks the best height.
        await setHidden(game.page, true);
        await game.page.waitForTimeout(500);  // the write-back to IndexedDB
        await game.page.reload();
        await game.page.waitForFunction(() => window.kf && window.kf.ready, null, { timeout: 90_000 });
        await startSectorWhenRunning(game, 'GoldRush');
        const second = await runUntil(game, (s) => s.climbing, 'the second climb of the tower', 60_000);
        const shot = await saveDrawn(game, 'tower');
        await second.release();
        await second.finger.up();
        assert.equal(second.reached.bestHeight, ended.bestHeight, 'the best height was lost in the reload');
        t.diagnostic(`second climb: ${shot.file} (${(shot.fraction * 100).toFixed(0)}% drawn) at ${JSON.stringify(second.reached)}`);
        assert.deepEqual(game.problems.pageErrors, [], game.describe());
    } catch (error) {
        t.diagnostic(`screenshot: ${await game.saveScreenshot('tower-failure')}`);
        throw error;
    } finally {
        await game.close();
    }
});
