// Draws the app's display list onto the page's canvas: the 800 x 480 design
// fitted into the viewport with soft cream bars, at the device's pixel ratio.
// Pictures are the bundle's SVGs rasterised by the browser at the size they
// are drawn (rounded up to a small step) and kept per size within a budget;
// texts are drawn with the bundle's faces, already fitted by the app.

export const DESIGN_W = 800, DESIGN_H = 480;
const BAR_COLOUR = '#fdf1d6';
const SIZE_STEP = 8;                    // raster sizes round up to this many pixels
export const FACES = ['TolveniraLatin', 'TolveniraArabic', 'TolveniraQuran'];
const FALLBACK = ['sans-serif', 'serif', 'serif'];
const FACE_INDEX = { latin: 0, arabic: 1, quran: 2 };

export function fontFor(face, bold, px) {
  return `${bold ? 'bold ' : ''}${px}px ${FACES[face]}, ${FALLBACK[face]}`;
}


// Where the design lies in a canvas of w x h pixels.
export function letterbox(w, h) {
  const scale = Math.min(w / DESIGN_W, h / DESIGN_H);
  return { scale, offX: (w - DESIGN_W * scale) / 2, offY: (h - DESIGN_H * scale) / 2, w, h };
}

// Pictures: the SVG texts of the bundle, each turned into an image the first
// time a screen needs it (those first) or in idle time, then rasterised per size.
class ArtCache {
  constructor(onDecoded) {
    this.onDecoded = onDecoded;
    this.sources = new Map();  // key -> SVG text
    this.images = new Map();   // key -> decoded SVG image
    this.waiting = [];         // keys to decode, the ones a screen asked for first
    this.missed = new Set();   // keys a drawn screen lacked
    this.decoding = 0;
    this.rasters = new Map();  // "key w h" -> canvas, in order of last use
    this.bytes = 0;
    this.budget = 64 << 20;
    this.frame = 0;
  }

  setBudget(canvasW, canvasH) {
    // Pictures for about three screens, so the screens just left stay warm.
    this.budget = Math.max(16 << 20, Math.min(96 << 20, canvasW * canvasH * 4 * 3));
    this.trim();
  }

  setSources(pack) {
    for (const [key, svg] of Object.entries(pack)) this.sources.set(key, svg);
  }

  // After loading: every picture no screen asked for yet, one at a time.
  decodeInIdleTime() {
    this.background = [...this.sources.keys()];
    this.pump();
  }

  pending() { return this.sources.size - this.images.size; }

  // Decodes a few pictures at a time; asked-for ones jump the queue.
  pump() {
    for (;;) {
      let key;
      if (this.waiting.length && this.decoding < 4) key = this.waiting.shift();
      else if (this.background && this.background.length && this.decoding < 1) key = this.background.shift();
      else break;
      if (this.images.has(key) || !this.sources.has(key)) continue;
      this.decoding++;
      const img = new Image();
      const url = URL.createObjectURL(new Blob([this.sources.get(key)], { type: 'image/svg+xml' }));
      img.src = url;
      img.decode().then(() => { this.images.set(key, img); }, () => { this.images.set(key, null); })
        .finally(() => {
          URL.revokeObjectURL(url);
          this.decoding--;
          if (this.missed.delete(key)) this.onDecoded();
          this.pump();
        });
    }
  }

  // The picture's raster at about w x h pixels; undefined while it is being
  // decoded, null when the bundle has no such picture.
  raster(key, w, h) {
    const image = this.images.get(key);
    if (image === undefined && this.sources.has(key)) {
      if (!this.missed.has(key)) {
        this.missed.add(key);
        this.waiting.unshift(key);
        this.pump();
      }
      return undefined;
    }
    if (!image) return null;
    const rw = Math.min(4096, Math.max(SIZE_STEP, Math.ceil(w / SIZE_STEP) * SIZE_STEP));
    const rh = Math.min(4096, Math.max(SIZE_STEP, Math.ceil(h / SIZE_STEP) * SIZE_STEP));
    const id = `${key} ${rw} ${rh}`;
    let entry = this.rasters.get(id);
    if (entry) {
      this.rasters.delete(id);  // to the end: drawn most recently
    } else {
      const canvas = document.createElement('canvas');
      canvas.width = rw;
      canvas.height = rh;
      canvas.getContext('2d').drawImage(image, 0, 0, rw, rh);
      entry = { canvas, bytes: rw * rh * 4, used: 0 };
      this.bytes += entry.bytes;
    }
    entry.used = this.frame;
    this.rasters.set(id, entry);
    return entry.canvas;
  }

  trim() {
    for (const [id, entry] of this.rasters) {
      if (this.bytes <= this.budget) break;
      if (this.frame - entry.used < 30) break;  // never one drawn in the last 30 frames
      this.rasters.delete(id);
      this.bytes -= entry.bytes;
    }
  }
}

export class Rasteriser {
  // `metrics(face, size)`: a face's line height and ascent (web/measure.js).
  constructor(canvas, metrics) {
    this.metrics = metrics;
    this.canvas = canvas;
    this.ctx = canvas.getContext('2d', { alpha: false });
    this.art = new ArtCache(() => { this.stale = true; });
    this.stale = false;  // a picture arrived that a drawn screen waited for
    this.box = letterbox(canvas.width, canvas.height);
    this.frames = 0;
    this.lastMs = 0;
    this.maxMs = 0;
  }

  // Fits the canvas to its CSS size at the device pixel ratio; returns whether it changed.
  fit(cssW, cssH, ratio) {
    const w = Math.max(1, Math.round(cssW * ratio)), h = Math.max(1, Math.round(cssH * ratio));
    if (w === this.canvas.width && h === this.canvas.height) return false;
    this.canvas.width = w;
    this.canvas.height = h;
    this.box = letterbox(w, h);
    this.art.setBudget(w, h);
    return true;
  }

  // Canvas pixels back into design units.
  toDesign(px, py) {
    const b = this.box;
    return [(px - b.offX) / b.scale, (py - b.offY) / b.scale];
  }

  draw(commands) {
    const t0 = performance.now();
    const ctx = this.ctx, b = this.box;
    this.art.frame++;
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    ctx.fillStyle = BAR_COLOUR;
    ctx.fillRect(0, 0, b.w, b.h);
    ctx.save();
    ctx.beginPath();
    ctx.rect(b.offX, b.offY, DESIGN_W * b.scale, DESIGN_H * b.scale);
    ctx.clip();
    for (const c of commands) {
      if (c.kind === 'fill') this.fill(c);
      else if (c.kind === 'picture') this.picture(c);
      else if (c.kind === 'text') this.text(c);
    }
    ctx.restore();
    this.art.trim();
    this.frames++;
    this.lastMs = performance.now() - t0;
    this.maxMs = Math.max(this.maxMs, this.lastMs);
  }

  base() {
    const b = this.box;
    this.ctx.setTransform(b.scale, 0, 0, b.scale, b.offX, b.offY);
  }

  fill(c) {
    const ctx = this.ctx;
    this.base();
    ctx.globalAlpha = 1;
    ctx.fillStyle = c.colour;
    ctx.fillRect(c.box[0], c.box[1], c.box[2], c.box[3]);
  }

  // The art over the unit square of the command's transform.
  picture(c) {
    const [a, bb, cc, d, tx, ty] = c.transform;
    if (c.alpha <= 0) return;
    const ctx = this.ctx, s = this.box.scale;
    const pw = Math.hypot(a, bb) * s, ph = Math.hypot(cc, d) * s;
    if (pw < 0.5 || ph < 0.5) return;
    const raster = this.art.raster(c.art, pw, ph);
    if (raster === undefined) return;  // drawn when it is decoded
    ctx.globalAlpha = Math.min(1, c.alpha);
    if (raster) {
      ctx.setTransform(a * s, bb * s, cc * s, d * s, tx * s + this.box.offX, ty * s + this.box.offY);
      ctx.drawImage(raster, 0, 0, 1, 1);
    } else {
      // A missing picture: a soft rounded placeholder.
      this.base();
      const [x, y, w, h] = c.box;
      ctx.fillStyle = 'rgba(200,190,170,0.6)';
      ctx.beginPath();
      if (ctx.roundRect) ctx.roundRect(x, y, w, h, Math.min(w, h) * 0.15); else ctx.rect(x, y, w, h);
      ctx.fill();
    }
  }

  // Already fitted: the lines one line height apart, the block centred in the box.
  text(c) {
    if (c.alpha <= 0 || !c.lines.length) return;
    const ctx = this.ctx;
    const [x, y, w, h] = c.box;
    const face = FACE_INDEX[c.face] ?? 0;
    const m = this.metrics(face, c.size);
    this.base();
    if (c.rotation) {
      ctx.translate(x + w / 2, y + h / 2);
      ctx.rotate((c.rotation * Math.PI) / 180);
      ctx.translate(-(x + w / 2), -(y + h / 2));
    }
    ctx.globalAlpha = Math.min(1, c.alpha);
    ctx.fillStyle = c.colour;
    ctx.font = fontFor(face, c.bold, c.size);
    ctx.direction = c.direction;
    ctx.textBaseline = 'alphabetic';
    // textAlign by the box's sides, whatever the direction.
    ctx.textAlign = c.align === 'center' ? 'center' : c.align;
    const ax = c.align === 'left' ? x : c.align === 'right' ? x + w : x + w / 2;
    let top = y + (h - m.lineHeight * c.lines.length) / 2;
    for (const line of c.lines) {
      ctx.fillText(line, ax, top + m.ascent);
      top += m.lineHeight;
    }
  }
}
