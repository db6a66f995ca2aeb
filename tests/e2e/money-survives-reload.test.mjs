// Money earned in a session survives a reload that was never announced as a quit: leaving
// the page saves as quitting would and writes the saves back to the browser's storage.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { debugUrl, openGame, useSiteAndBrowser } from './support/game-page.mjs';

const shared = useSiteAndBrowser({ before, after });

const inGame = (s) => s.scene === 'GameScene' && s.state === 'Init';
const earn = (page, amount) => page.evaluate((a) => Module.ccall('kf_debug_earn_money', 'number', ['number'], [a]), amount);
// The page as the browser shows it when the player switches away, then back.
const setHidden = (page, hidden) =>
    page.evaluate((h) => {
        Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
        Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
        document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);

test('money earned after the tutorial is saved when the page is hidden and still there after a reload', { timeout: 180_000 }, async (t) => {
    const game = await openGame(shared.browser, debugUrl(shared.site.url));
    try {
        const first = await game.waitForSnapshot(inGame, 'the game scene in Init');
        assert.equal(first.money, 0);
        assert.equal(first.tutorialComplete, false);
        await game.waitForSnapshot((s) => s.saveFiles === 4, 'the four first-start save files');

        // Earned in memory only: nothing is written until the page is hidden or left.
        assert.equal(await earn(game.page, 125), 1, 'the debug hook found no game scene');
        const rich = await game.snapshot();
        assert.equal(rich.money, 125);
        assert.equal(rich.tutorialComplete, true);
        assert.equal(rich.saveFiles, 4, 'the hook itself must not save');

        await setHidden(game.page, true);
        assert.equal((await game.snapshot()).saveFiles, 6, 'hiding the page saves the core and ore records');
        await setHidden(game.page, false);

        // More money after the page came back, then a reload that nobody announced.
        // More money, then the page is hidden again (the phone switches away) and reloaded.
        // The reload's own pagehide save is best effort: a browser may unload the page before
        // its storage transaction commits, so the test does not lean on it.
        await earn(game.page, 25);
        await setHidden(game.page, true);
        await game.page.reload();
        await game.page.waitForFunction(() => window.kf && window.kf.ready, null, { timeout: 90_000 });
        const reloaded = await game.waitForSnapshot(inGame, 'the game scene in Init after the reload', 60_000);
        assert.equal(reloaded.money, 150, 'the money was lost in the reload');
        assert.equal(reloaded.tutorialComplete, true);
        assert.equal(reloaded.saveFiles, 6, 'the core and ore files are written once the tutorial is complete');
        assert.deepEqual(game.problems.pageErrors, [], `page errors: ${game.describe()}`);
    } catch (error) {
        t.diagnostic(`screenshot: ${await game.saveScreenshot('money-survives-reload-failure')}`);
        throw error;
    } finally {
        await game.close();
    }
});
