// Shared pieces of the browser tests: the web build folder, a loopback server for it, the
// system's Chromium driven by playwright-core, and a page of the game with its failures recorded.
import { accessSync, constants, existsSync, mkdirSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { chromium } from 'playwright-core';

import { startStaticServer } from '../../../scripts/lib/static-server.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
export const REPO_ROOT = path.resolve(here, '../../..');
export const WEB_DIR = path.resolve(process.env.KF_WEB_DIR ?? path.join(REPO_ROOT, 'build/web/site'));
export const ARTIFACT_DIR = path.join(REPO_ROOT, 'build/e2e');

// Generous: SwiftShader on a busy two-core machine is slow to compile shaders and wasm.
export const LOAD_TIMEOUT_MS = 90_000;
export const STEP_TIMEOUT_MS = 20_000;

const CHROMIUM_ARGS = [
    '--use-gl=angle',
    '--use-angle=swiftshader',
    '--enable-unsafe-swiftshader',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    '--no-first-run',
    '--disable-quic',
];

function isExecutable(file) {
    try {
        accessSync(file, constants.X_OK);
        return true;
    } catch {
        return false;
    }
}

// CHROMIUM names the browser explicitly; otherwise the first chromium on PATH.
export function findChromium() {
    if (process.env.CHROMIUM) {
        if (!isExecutable(process.env.CHROMIUM)) throw new Error(`CHROMIUM=${process.env.CHROMIUM} is not an executable file`);
        return process.env.CHROMIUM;
    }
    for (const dir of (process.env.PATH ?? '').split(path.delimiter)) {
        for (const name of ['chromium', 'chromium-browser']) {
            const candidate = path.join(dir || '.', name);
            if (isExecutable(candidate)) return candidate;
        }
    }
    throw new Error('no chromium on PATH (run scripts/setup, or set CHROMIUM=/path/to/chromium)');
}

// Fails early, with the command to run, when the web build is missing.
export function assertWebBuildPresent() {
    const missing = ['index.html', 'kovren-forge.js', 'kovren-forge.wasm'].filter((f) => !existsSync(path.join(WEB_DIR, f)));
    if (missing.length > 0) {
        throw new Error(`web build incomplete in ${WEB_DIR} (missing ${missing.join(', ')}); ` + 'build it with: cmake --preset web && cmake --build --preset web');
    }
}

export async function startSite() {
    assertWebBuildPresent();
    return startStaticServer({ root: WEB_DIR, port: 0 });
}

export async function launchBrowser() {
    return chromium.launch({ executablePath: findChromium(), headless: true, args: CHROMIUM_ARGS, timeout: LOAD_TIMEOUT_MS });
}

// The page with its test hooks switched on (kf_debug_*, kf_forge_point_json): a player's
// page, opened without the flag, leaves them inert.
export function debugUrl(siteUrl) {
    const url = new URL(siteUrl);
    url.searchParams.set('kf-debug', '1');
    return url.href;
}

// The phone of the drawing tests: 390 x 844 CSS pixels at a pixel ratio of 3, touch only.
export const PHONE_3X = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };

// A phone in portrait: the browser tests' default device.
export const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true };

// Opens the game page and waits until the wasm module has started. The returned object records
// page errors, console errors, failed requests and crashes for the test's assertions and messages.
// `device` overrides the phone's context options (viewport, deviceScaleFactor, hasTouch...).
export async function openGame(browser, siteUrl, device = {}) {
    const context = await browser.newContext({ ...PHONE, ...device });
    const page = await context.newPage();
    const problems = { pageErrors: [], consoleErrors: [], failedRequests: [], crashed: false };
    page.on('pageerror', (error) => problems.pageErrors.push(error.stack || error.message));
    page.on('console', (message) => {
        if (message.type() === 'error') problems.consoleErrors.push(message.text());
    });
    // An aborted request is one the page gave up on (a duplicate the service worker answered
    // first, a close or a reload); what the game needs and cannot get fails otherwise.
    page.on('requestfailed', (request) => {
        const reason = request.failure()?.errorText ?? '';
        if (reason === 'net::ERR_ABORTED') return;
        problems.failedRequests.push(`${request.url()}: ${reason}`);
    });
    page.on('response', (response) => {
        if (response.status() >= 400) problems.failedRequests.push(`${response.url()}: HTTP ${response.status()}`);
    });
    page.on('crash', () => (problems.crashed = true));

    const game = {
        page,
        problems,
        describe() {
            return JSON.stringify(problems, null, 2);
        },
        snapshot() {
            return page.evaluate(() => window.kf.snapshot());
        },
        renderStats() {
            return page.evaluate(() => window.kf.renderStats());
        },
        // Polls the page until predicate(snapshot) holds; resolves with that snapshot.
        async waitForSnapshot(predicate, what, timeout = STEP_TIMEOUT_MS) {
            const deadline = Date.now() + timeout;
            let last = null;
            for (;;) {
                last = await game.snapshot();
                if (last && predicate(last)) return last;
                if (problems.crashed || problems.pageErrors.length > 0 || Date.now() > deadline) break;
                await page.waitForTimeout(50);
            }
            throw new Error(`timed out waiting for ${what}; last snapshot ${JSON.stringify(last)}; problems ${game.describe()}`);
        },
        async saveScreenshot(name) {
            mkdirSync(ARTIFACT_DIR, { recursive: true });
            const file = path.join(ARTIFACT_DIR, `${name}.png`);
            await page.screenshot({ path: file }).catch(() => {});
            return file;
        },
        context,
        close: () => context.close(),
    };

    await page.goto(siteUrl, { waitUntil: 'load', timeout: LOAD_TIMEOUT_MS });
    try {
        await page.waitForFunction(() => window.kf && (window.kf.ready || window.kf.aborted), null, { timeout: LOAD_TIMEOUT_MS, polling: 100 });
    } catch (error) {
        throw new Error(`the wasm module did not start within ${LOAD_TIMEOUT_MS / 1000} s: ${error.message}; problems ${game.describe()}`);
    }
    const aborted = await page.evaluate(() => window.kf.aborted);
    if (aborted) throw new Error(`the wasm module aborted while starting: ${aborted}; problems ${game.describe()}`);
    return game;
}

// Starts the site and the browser before a test file's tests and closes both after them.
// The returned object's `site` and `browser` are set once the tests run.
export function useSiteAndBrowser({ before, after }) {
    const shared = { site: null, browser: null };
    before(async () => {
        shared.site = await startSite();
        shared.browser = await launchBrowser();
    });
    after(async () => {
        await shared.browser?.close();
        await shared.site?.close();
    });
    return shared;
}
