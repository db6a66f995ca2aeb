// Browser benchmark of the web build, in headless Chromium on a phone viewport (390 x 844,
// pixel ratio 3, SwiftShader):
//   - payload: every file of the site, raw, gzip and brotli;
//   - time from navigation to the first drawn frame, over fresh profiles;
//   - the busiest frame: the game scene plus a full sector (kf_bench_fill_sector): draw
//     calls, triangles, and the renderer's CPU time per frame;
//   - JavaScript allocated by steady frames, and by which functions.
//
//   cmake --preset web && cmake --build --preset web
//   node bench/web/browser_bench.mjs [--runs 5] [--json out.json]
import { readdir, readFile, writeFile } from 'node:fs/promises';
import path from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

import { PHONE_3X, WEB_DIR, debugUrl, launchBrowser, openGame, startSite } from '../../tests/e2e/support/game-page.mjs';

function option(name, fallback) {
    const at = process.argv.indexOf(name);
    return at >= 0 && process.argv[at + 1] ? process.argv[at + 1] : fallback;
}

const median = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    return sorted.length ? sorted[Math.floor(sorted.length / 2)] : 0;
};
const percentile = (values, p) => {
    const sorted = [...values].sort((a, b) => a - b);
    return sorted.length ? sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * p))] : 0;
};
const kb = (bytes) => `${(bytes / 1024).toFixed(1)} KB`;

async function payload() {
    const files = [];
    for (const name of (await readdir(WEB_DIR)).sort()) {
        const data = await readFile(path.join(WEB_DIR, name));
        files.push({
            name,
            raw: data.length,
            gzip: gzipSync(data, { level: 9 }).length,
            brotli: brotliCompressSync(data, { params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: data.length } }).length,
        });
    }
    const total = (key) => files.reduce((sum, f) => sum + f[key], 0);
    return { files, raw: total('raw'), gzip: total('gzip'), brotli: total('brotli') };
}

async function firstFrames(browser, siteUrl, runs) {
    const times = [];
    for (let i = 0; i < runs; ++i) {
        const game = await openGame(browser, siteUrl, PHONE_3X);
        try {
            await game.page.waitForFunction(() => window.kf.ready && window.kf.renderStats().frames > 0, null, { timeout: 60_000, polling: 20 });
            times.push((await game.renderStats()).firstFrameMs);
        } finally {
            await game.close();
        }
    }
    return { runs: times, median: median(times) };
}

async function busiestFrame(browser, siteUrl) {
    const game = await openGame(browser, debugUrl(siteUrl), PHONE_3X);
    try {
        await game.waitForSnapshot((s) => s.scene === 'GameScene', 'the game scene', 60_000);
        const added = await game.page.evaluate(() => Module.ccall('kf_bench_fill_sector', 'number', [], []));
        await game.page.waitForTimeout(2000);
        // Garbage: every JavaScript allocation (collected ones included) while nothing but the
        // game's frames runs, by the sampling heap profiler, with the functions that made them.
        const cdp = await game.context.newCDPSession(game.page);
        await cdp.send('HeapProfiler.enable');
        const framesBefore = (await game.renderStats()).frames;
        await cdp.send('HeapProfiler.startSampling', { samplingInterval: 128, includeObjectsCollectedByMajorGC: true, includeObjectsCollectedByMinorGC: true });
        await game.page.waitForTimeout(3000);
        const { profile } = await cdp.send('HeapProfiler.stopSampling');
        const framesAfter = (await game.renderStats()).frames;
        const allocators = new Map();
        let allocated = 0;
        const walk = (node) => {
            if (node.selfSize > 0) {
                allocated += node.selfSize;
                const name = node.callFrame.functionName || '(anonymous)';
                allocators.set(name, (allocators.get(name) ?? 0) + node.selfSize);
            }
            node.children.forEach(walk);
        };
        walk(profile.head);

        const samples = await game.page.evaluate(
            () =>
                new Promise((resolve) => {
                    const out = [];
                    const step = () => {
                        out.push({ ...window.kf.renderStats(), at: performance.now() });
                        if (out.length < 90) requestAnimationFrame(step);
                        else resolve(out);
                    };
                    requestAnimationFrame(step);
                }),
        );
        const cpu = samples.map((s) => s.cpuMs);
        const last = samples[samples.length - 1];
        const seconds = (last.at - samples[0].at) / 1000;
        await game.saveScreenshot('bench-busiest');
        return {
            objectsAdded: added,
            drawCalls: Math.max(...samples.map((s) => s.drawCalls)),
            triangles: Math.max(...samples.map((s) => s.triangles)),
            meshInstances: last.meshInstances,
            uiQuads: last.uiQuads,
            cpuMs: { median: median(cpu), p95: percentile(cpu, 0.95), max: Math.max(...cpu) },
            framesPerSecond: (last.frames - samples[0].frames) / Math.max(seconds, 1e-3),
            glObjectsCreatedDuringSamples: last.glObjectsCreated - samples[0].glObjectsCreated,
            jsBytesPerFrame: allocated / Math.max(framesAfter - framesBefore, 1),
            jsAllocators: [...allocators.entries()].sort((a, b) => b[1] - a[1]).slice(0, 4).map(([name, bytes]) => `${name} ${bytes}`),
        };
    } finally {
        await game.close();
    }
}

const runs = Number(option('--runs', '5'));
const site = await startSite();
const browser = await launchBrowser();
try {
    const sizes = await payload();
    const first = await firstFrames(browser, site.url, runs);
    const busiest = await busiestFrame(browser, site.url);
    const report = { payload: sizes, firstFrameMs: first, busiest };

    console.log('payload:');
    for (const f of sizes.files) console.log(`  ${f.name.padEnd(22)} ${kb(f.raw).padStart(10)} raw ${kb(f.gzip).padStart(10)} gzip ${kb(f.brotli).padStart(10)} brotli`);
    console.log(`  ${'total'.padEnd(22)} ${kb(sizes.raw).padStart(10)} raw ${kb(sizes.gzip).padStart(10)} gzip ${kb(sizes.brotli).padStart(10)} brotli`);
    console.log(`first drawn frame after navigation: median ${first.median.toFixed(0)} ms (runs: ${first.runs.map((t) => t.toFixed(0)).join(', ')})`);
    console.log(`busiest frame (game scene + a full sector, ${busiest.objectsAdded} objects added):`);
    console.log(`  ${busiest.drawCalls} draw calls, ${busiest.triangles} triangles, ${busiest.meshInstances} mesh instances, ${busiest.uiQuads} UI quads`);
    console.log(`  renderer CPU per frame: median ${busiest.cpuMs.median.toFixed(2)} ms, p95 ${busiest.cpuMs.p95.toFixed(2)} ms, max ${busiest.cpuMs.max.toFixed(2)} ms`);
    console.log(`  ${busiest.framesPerSecond.toFixed(1)} frames/s under SwiftShader (GPU-bound here); GL objects made while sampling: ${busiest.glObjectsCreatedDuringSamples}`);
    console.log(`  JavaScript allocated by steady frames: ${busiest.jsBytesPerFrame.toFixed(0)} bytes/frame (by ${busiest.jsAllocators.join(', ') || 'nothing'})`);
    const json = option('--json', null);
    if (json) await writeFile(json, JSON.stringify(report, null, 2));
} finally {
    await browser.close();
    await site.close();
}
