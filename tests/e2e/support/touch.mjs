// A finger on the phone page, through the browser's own touch events (CDP), and the forge's
// objects found on screen by name through the page's kf_forge_point_json test hook.

// Holds a CDP session for touches; points are CSS pixels from the page's top-left corner.
export async function fingerOn(game) {
    const cdp = await game.context.newCDPSession(game.page);
    const send = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
    const pause = (ms) => game.page.waitForTimeout(ms);
    const finger = {
        down: (at) => send('touchStart', [{ x: at.x, y: at.y }]),
        move: (at) => send('touchMove', [{ x: at.x, y: at.y }]),
        up: () => send('touchEnd', []),
        // A press and a release a few frames apart, as a thumb taps a button.
        async tap(at) {
            await finger.down(at);
            await pause(120);
            await finger.up();
        },
        // Presses at `from`, slides to `to` in `steps` moves, rests there, and lets go.
        async drag(from, to, { steps = 10, stepMs = 50 } = {}) {
            await finger.down(from);
            await pause(stepMs * 2);
            for (let i = 1; i <= steps; ++i) {
                const f = i / steps;
                await finger.move({ x: from.x + (to.x - from.x) * f, y: from.y + (to.y - from.y) * f });
                await pause(stepMs);
            }
            await pause(stepMs * 3);
            await finger.up();
        },
    };
    return finger;
}

// Where the forge's object of that name ("button:buy", "ore:L1:1", "slot:power"...) is now,
// in CSS pixels from the top left, or null. The game answers in canvas pixels from the bottom left.
export async function forgePoint(game, name) {
    return game.page.evaluate((n) => {
        const point = JSON.parse(Module.ccall('kf_forge_point_json', 'string', ['string'], [n]));
        if (!point) return null;
        const stats = window.kf.renderStats();
        return { x: point.x / stats.pixelRatio, y: (stats.height - point.y) / stats.pixelRatio };
    }, name);
}

// Polls until the forge shows something at `name`; resolves with its point.
export async function waitForForgePoint(game, name, timeout = 20_000) {
    const deadline = Date.now() + timeout;
    for (;;) {
        const point = await forgePoint(game, name);
        if (point) return point;
        if (Date.now() > deadline) throw new Error(`nothing at '${name}' in the forge; snapshot ${JSON.stringify(await game.snapshot())}`);
        await game.page.waitForTimeout(100);
    }
}
