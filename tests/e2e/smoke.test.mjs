// Smoke test of the web build: the page loads in headless Chromium, the wasm module starts,
// WebGL2 works, and the frame loop runs on the browser's animation frames.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { openGame, useSiteAndBrowser } from './support/game-page.mjs';

const shared = useSiteAndBrowser({ before, after });

test('the web build starts, draws with WebGL2 and advances frames', { timeout: 180_000 }, async (t) => {
    const game = await openGame(shared.browser, shared.site.url);
    try {
        const first = await game.waitForSnapshot((s) => s.frame > 0, 'the first frame');
        assert.equal(first.webgl2, true, `no WebGL2 context on the canvas; problems ${game.describe()}`);

        await game.page.waitForTimeout(400);
        const second = await game.waitForSnapshot((s) => s.frame > first.frame, `frames after ${first.frame}`);
        assert.ok(second.frame > first.frame, `frame count stuck at ${first.frame}`);
        assert.ok(second.width > 0 && second.height > 0, `drawing buffer is ${second.width}x${second.height}`);

        assert.deepEqual(game.problems.pageErrors, [], `page errors: ${game.describe()}`);
        assert.equal(game.problems.crashed, false, 'the page crashed');
        assert.deepEqual(game.problems.failedRequests, [], `failed requests: ${game.describe()}`);
        if (game.problems.consoleErrors.length > 0) t.diagnostic(`console errors: ${game.problems.consoleErrors.join(' | ')}`);
    } catch (error) {
        t.diagnostic(`screenshot: ${await game.saveScreenshot('smoke-failure')}`);
        throw error;
    } finally {
        await game.close();
    }
});
