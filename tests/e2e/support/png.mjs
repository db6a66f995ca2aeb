// Reads the PNG screenshots the browser tests take (8-bit RGB or RGBA, not interlaced) and
// measures how much of a picture is drawn.
import { inflateSync } from 'node:zlib';

export function decodePng(buffer) {
    if (buffer.readUInt32BE(0) !== 0x89504e47) throw new Error('not a PNG');
    let offset = 8;
    let width = 0, height = 0, bitDepth = 0, colorType = 0, interlace = 0;
    const data = [];
    while (offset < buffer.length) {
        const length = buffer.readUInt32BE(offset);
        const type = buffer.toString('latin1', offset + 4, offset + 8);
        const body = buffer.subarray(offset + 8, offset + 8 + length);
        if (type === 'IHDR') {
            width = body.readUInt32BE(0);
            height = body.readUInt32BE(4);
            bitDepth = body[8];
            colorType = body[9];
            interlace = body[12];
        } else if (type === 'IDAT') {
            data.push(body);
        } else if (type === 'IEND') {
            break;
        }
        offset += 12 + length;
    }
    const channels = { 2: 3, 6: 4 }[colorType];
    if (bitDepth !== 8 || !channels || interlace !== 0) throw new Error(`unsupported PNG (depth ${bitDepth}, colour type ${colorType}, interlace ${interlace})`);
    const raw = inflateSync(Buffer.concat(data));
    const stride = width * channels;
    const pixels = Buffer.alloc(width * height * 4);
    const previous = Buffer.alloc(stride);
    const row = Buffer.alloc(stride);
    for (let y = 0; y < height; ++y) {
        const filter = raw[y * (stride + 1)];
        const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
        for (let i = 0; i < stride; ++i) {
            const left = i >= channels ? row[i - channels] : 0;
            const up = previous[i];
            const upLeft = i >= channels ? previous[i - channels] : 0;
            let value = line[i];
            if (filter === 1) value += left;
            else if (filter === 2) value += up;
            else if (filter === 3) value += (left + up) >> 1;
            else if (filter === 4) {
                const p = left + up - upLeft;
                const pa = Math.abs(p - left), pb = Math.abs(p - up), pc = Math.abs(p - upLeft);
                value += pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
            }
            row[i] = value & 0xff;
        }
        for (let x = 0; x < width; ++x) {
            pixels[(y * width + x) * 4] = row[x * channels];
            pixels[(y * width + x) * 4 + 1] = row[x * channels + 1];
            pixels[(y * width + x) * 4 + 2] = row[x * channels + 2];
            pixels[(y * width + x) * 4 + 3] = channels === 4 ? row[x * channels + 3] : 255;
        }
        row.copy(previous);
    }
    return { width, height, pixels };
}

// The share of pixels that differ from `rgb` by more than `tolerance` in some channel.
export function drawnFraction(image, rgb, tolerance = 12) {
    let drawn = 0;
    const total = image.width * image.height;
    for (let i = 0; i < total; ++i) {
        const p = i * 4;
        if (Math.abs(image.pixels[p] - rgb[0]) > tolerance || Math.abs(image.pixels[p + 1] - rgb[1]) > tolerance ||
            Math.abs(image.pixels[p + 2] - rgb[2]) > tolerance)
            ++drawn;
    }
    return drawn / total;
}

// How many different colours (quantised to 4 bits a channel) a picture holds.
export function colourCount(image) {
    const seen = new Set();
    for (let i = 0; i < image.width * image.height; i += 7) {
        const p = i * 4;
        seen.add(((image.pixels[p] >> 4) << 8) | ((image.pixels[p + 1] >> 4) << 4) | (image.pixels[p + 2] >> 4));
    }
    return seen.size;
}
