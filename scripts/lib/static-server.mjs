// A small static file server for the web build: loopback only, correct MIME types
// (browsers compile .wasm while it downloads only when it is served as application/wasm),
// and no caching, so a rebuilt game is what the next reload gets.
//
// As a module: `const server = await startStaticServer({ root, port: 0 })` (port 0 = any free port).
// As a command: `node static-server.mjs --root DIR [--port N]`.
import { createReadStream } from 'node:fs';
import { stat } from 'node:fs/promises';
import { createServer } from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

export const HOST = '127.0.0.1';

const MIME_TYPES = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.mjs': 'text/javascript; charset=utf-8',
    '.wasm': 'application/wasm',
    '.json': 'application/json; charset=utf-8',
    '.webmanifest': 'application/manifest+json; charset=utf-8',
    '.data': 'application/octet-stream',
    '.css': 'text/css; charset=utf-8',
    '.png': 'image/png',
    '.jpg': 'image/jpeg',
    '.svg': 'image/svg+xml',
    '.ttf': 'font/ttf',
    '.wav': 'audio/wav',
    '.ogg': 'audio/ogg',
    '.ico': 'image/x-icon',
    '.txt': 'text/plain; charset=utf-8',
};

export function mimeTypeOf(file) {
    return MIME_TYPES[path.extname(file).toLowerCase()] ?? 'application/octet-stream';
}

// Maps a request path to a file under root; null when it would leave root.
function resolveInside(root, urlPath) {
    let decoded;
    try {
        decoded = decodeURIComponent(urlPath.split('?')[0].split('#')[0]);
    } catch {
        return null;
    }
    if (decoded.includes('\0')) return null;
    const file = path.resolve(root, '.' + path.posix.normalize('/' + decoded));
    return file === root || file.startsWith(root + path.sep) ? file : null;
}

async function handle(root, request, response) {
    const send = (status, text) => {
        response.writeHead(status, { 'Content-Type': 'text/plain; charset=utf-8', 'Cache-Control': 'no-store' });
        response.end(request.method === 'HEAD' ? undefined : text + '\n');
    };
    if (request.method !== 'GET' && request.method !== 'HEAD') return send(405, 'method not allowed');

    let file = resolveInside(root, request.url ?? '/');
    if (!file) return send(403, 'forbidden');
    let info = await stat(file).catch(() => null);
    if (info?.isDirectory()) {
        file = path.join(file, 'index.html');
        info = await stat(file).catch(() => null);
    }
    if (!info?.isFile()) return send(404, 'not found');

    response.writeHead(200, {
        'Content-Type': mimeTypeOf(file),
        'Content-Length': info.size,
        'Cache-Control': 'no-store',
        'X-Content-Type-Options': 'nosniff',
    });
    if (request.method === 'HEAD') return response.end();
    const stream = createReadStream(file);
    stream.on('error', () => response.destroy());
    stream.pipe(response);
}

// Starts serving `root` on 127.0.0.1. Resolves once listening, with { url, port, close() }.
export async function startStaticServer({ root, port = 0 }) {
    const absoluteRoot = path.resolve(root);
    const server = createServer((request, response) => {
        handle(absoluteRoot, request, response).catch(() => {
            if (!response.headersSent) response.writeHead(500);
            response.end();
        });
    });
    await new Promise((resolve, reject) => {
        server.once('error', reject);
        server.listen(port, HOST, () => {
            server.off('error', reject);
            resolve();
        });
    });
    const actualPort = server.address().port;
    return {
        port: actualPort,
        url: `http://${HOST}:${actualPort}/`,
        close: () =>
            new Promise((resolve) => {
                server.closeAllConnections?.();
                server.close(() => resolve());
            }),
    };
}

function parseArguments(argv) {
    const options = { root: null, port: 8080 };
    for (let i = 0; i < argv.length; ++i) {
        const value = argv[i + 1];
        if (argv[i] === '--root' && value !== undefined) {
            options.root = value;
            ++i;
        } else if (argv[i] === '--port' && value !== undefined) {
            options.port = Number(value);
            ++i;
        } else {
            throw new Error(`unknown argument: ${argv[i]}`);
        }
    }
    if (!options.root) throw new Error('--root DIR is required');
    if (!Number.isInteger(options.port) || options.port < 0 || options.port > 65535) throw new Error(`bad port: ${options.port}`);
    return options;
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
    let options;
    try {
        options = parseArguments(process.argv.slice(2));
    } catch (error) {
        console.error(`static-server: ${error.message}`);
        process.exit(2);
    }
    try {
        const server = await startStaticServer(options);
        console.log(`Serving ${path.resolve(options.root)}`);
        console.log(`Kovren Forge is at ${server.url}  (Ctrl+C stops it)`);
        const stop = () => server.close().then(() => process.exit(0));
        process.on('SIGINT', stop);
        process.on('SIGTERM', stop);
    } catch (error) {
        console.error(`static-server: cannot listen on ${HOST}:${options.port}: ${error.message}`);
        process.exit(1);
    }
}
