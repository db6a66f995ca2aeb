// The real game in the browser: logo -> loading -> game scene in the state Init, and the
// save files written on a first start are still there after a reload.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { openGame, useSiteAndBrowser } from './support/game-page.mjs';

const shared = useSiteAndBrowser({ before, after });

test('the game reaches its game scene and its saves survive a reload', { timeout: 180_000 }, async (t) => {
    const game = await openGame(shared.browser, shared.site.url);
    try {
        const logo = await game.waitForSnapshot((s) => s.frame > 0, 'the first frame');
        assert.equal(logo.scene, 'LogoScene');
        assert.equal(logo.saveFiles, 0, 'a fresh browser profile has no saves');

        const inGame = await game.waitForSnapshot((s) => s.scene === 'GameScene' && s.state === 'Init', 'the game scene in Init');
        assert.equal(inGame.level, 1);
        // The first start writes the upgrade, store, zone and remote records (not core or ore).
        await game.waitForSnapshot((s) => s.saveFiles === 4, 'four save files');
        await game.page.waitForTimeout(500);  // let the write-back to IndexedDB finish

        await game.page.reload();
        await game.page.waitForFunction(() => window.kf && window.kf.ready, null, { timeout: 90_000 });
        const reloaded = await game.waitForSnapshot((s) => s.frame > 0, 'the first frame after the reload');
        assert.equal(reloaded.scene, 'LogoScene');
        assert.equal(reloaded.saveFiles, 4, 'the saves did not survive the reload');
        assert.deepEqual(game.problems.pageErrors, [], `page errors: ${game.describe()}`);
    } catch (error) {
        t.diagnostic(`screenshot: ${await game.saveScreenshot('game-flow-failure')}`);
        throw error;
    } finally {
        await game.close();
    }
});
