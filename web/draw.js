// Draws the app's display list onto the page's canvas, at the device's pixel
// ratio. The module answers every rule that is not about pixels: where the
// stage lies in the canvas and the bars' colour, the size each picture is
// rasterised at (every picture command comes with its `raster`: [w, h, exact]),
// which rasters are held and which go (frontend/portable/PictureRules). Pictures
// are the bundle's SVGs rasterised by the browser and kept per size as the
// module says; texts are drawn with the bundle's faces, already fitted by the app.

export const FACES = ['TolveniraLatin', 'TolveniraArabic', 'TolveniraQuran'];
const FALLBACK = ['sans-serif', 'serif', 'serif'];
const FACE_INDEX = { latin: 0, arabic: 1, quran: 2 };

export function fontFor(face, bold, px) {
  return `${bold ? 'bold ' : ''}${px}px ${FACES[face]}, ${FALLBACK[face]}`;
}

// A line's whole pixels from its measure (`measureText` at whole pixels), as
// the desktop's text library makes its rendered line: from the leftmost of its
// pen's start and its ink to the rightmost of its pen's end and its ink (a
// letter whose tail reaches past its advance, as ج or ع, is measured and placed
// by all of it). `offset`: from the span's left to the pen's start.
export function lineSpan(t) {
  const offset = -Math.min(0, Math.floor(-t.actualBoundingBoxLeft));
  return { width: Math.max(Math.floor(t.width), Math.ceil(t.actualBoundingBoxRight)) + offset, offset };
}

// Pictures: the SVG texts of the bundle, each turned into an image when a
// screen coming up or being drawn asks for it, or in idle time for the parts
// the module names, then rasterised at the sizes the module gives.
function rasterId(key, [w, h]) { return `${key} ${w} ${h}`; }

// The SVG drawn by the browser at rw x rh pixels, kept as an ImageBitmap
// (drawn without a copy of its pixels each time) where the browser can.
function rasterise(image, rw, rh) {
  if (typeof OffscreenCanvas === 'function') {
    const off = new OffscreenCanvas(rw, rh);
    const ctx = off.getContext('2d');
    if (ctx && off.transferToImageBitmap) {
      ctx.drawImage(image, 0, 0, rw, rh);
      return off.transferToImageBitmap();
    }
  }
  const canvas = document.createElement('canvas');
  canvas.width = rw;
  canvas.height = rh;
  canvas.getContext('2d').drawImage(image, 0, 0, rw, rh);
  return canvas;
}

// A decoded picture costs the browser a document of its own (over 100 KB,
// whatever the picture's size), so only these are held: the pictures of the
// bundle's parts the module names (the scene shown and the scenes coming up),
// decoded in idle time, and any other picture for HOLD_MS after a screen last
// asked for it or showed it. Its rasters stay as the module says; a new size
// decodes it again.
const HOLD_MS = 5000;

class ArtCache {
  // `keeper`: the module's rule for the rasters (`ahead(id, frames)` whether
  // one may be made ahead, `forget(id)` one that could not be made).
  constructor(onDecoded, keeper) {
    this.onDecoded = onDecoded;
    this.keeper = keeper;
    this.sources = new Map();  // key -> SVG text
    this.partOf = new Map();   // key -> the bundle's part that brought it
    this.images = new Map();   // key -> decoded SVG image
    this.used = new Map();     // key -> when a screen last asked for it or showed it (ms)
    this.keptParts = new Set();
    this.expected = new Set();   // keys the look-ahead named last
    this.background = [];      // keys of the kept parts still to decode, one in each idle moment
    this.waiting = [];         // keys to decode, the ones a screen asked for first
    this.missed = new Set();   // keys a drawn screen lacked
    this.decoding = 0;
    this.decodingKeys = new Set();
    this.preparing = new Set();  // raster ids being made off the page's thread
    this.rasters = new Map();  // "key w h" -> raster
    this.madeNow = [];         // raster ids made in the drawing under way
    this.made = 0;             // rasters made, in drawings and ahead of them
    this.missedFrames = 0;     // drawings with a picture still being decoded
    this.lackedKeys = new Set(); // the pictures those drawings lacked
  }

  // The rasters the module let go of (ids); one still being made is dropped when it comes.
  drop(ids) {
    for (const id of ids) {
      const raster = this.rasters.get(id);
      if (raster && raster.close) raster.close();
      this.rasters.delete(id);
      this.preparing.delete(id);
    }
  }

  // A pack of pictures ({key: svg}) of the part `part` (none: not the bundle's).
  setSources(pack, part) {
    for (const [key, svg] of Object.entries(pack)) {
      this.sources.set(key, svg);
      if (part) this.partOf.set(key, part);
      if (this.kept(key)) this.background.push(key);
    }
    this.pump();
  }

  kept(key) { return this.keptParts.has(this.partOf.get(key)); }

  // The parts whose pictures are decoded in idle time and held from now on.
  keepParts(parts) {
    if (parts.length === this.keptParts.size && parts.every((p) => this.keptParts.has(p))) return;
    this.keptParts = new Set(parts);
    this.background = [...this.sources.keys()].filter((k) => this.kept(k) && !this.images.has(k));
    this.pump();
  }

  // Lets go of the decoded pictures not asked for nor on the screen
  // (`shown`: keys) for HOLD_MS, except those kept or named by the
  // look-ahead (a touch on a still menu finds its transition's ready);
  // emptying an image's address frees its document.
  forgetIdle(now, shown) {
    for (const key of shown) if (this.images.has(key)) this.used.set(key, now);
    for (const [key, image] of this.images) {
      if (this.kept(key) || this.expected.has(key) || now - (this.used.get(key) ?? 0) < HOLD_MS) continue;
      if (image) image.src = '';
      this.images.delete(key);
      this.used.delete(key);
    }
  }

  // The pictures asked for or to be decoded in idle time, not decoded yet.
  pending() { return new Set([...this.missed, ...this.decodingKeys, ...this.background]).size; }

  // The pictures a drawn screen or the look-ahead asked for, still being decoded.
  awaited() { return this.missed.size; }

  // Whether the picture is decoded (or the bundle has none); asks for it when
  // not, before the others asked for (`soon`: after them).
  ready(key, soon = false) {
    if (!this.sources.has(key)) return true;
    this.used.set(key, performance.now());
    if (this.images.has(key)) return true;
    if (!this.missed.has(key)) {
      this.missed.add(key);
      if (soon) this.waiting.push(key); else this.waiting.unshift(key);
      this.pump();
    }
    return false;
  }

  // Decodes a few pictures at a time; asked-for ones jump the queue, the rest
  // go one in each idle moment of the page, so that frames keep their time.
  pump() {
    while (this.waiting.length && this.decoding < 4) this.decode(this.waiting.shift());
    if (!this.background.length || this.decoding || this.idleAsked) return;
    this.idleAsked = true;
    const idle = window.requestIdleCallback || ((f) => setTimeout(f, 16));
    idle(() => {
      this.idleAsked = false;
      while (this.background.length && !this.decode(this.background.shift())) { /* made already */ }
      this.pump();
    });
  }

  // Starts decoding a picture; false when there is nothing to do.
  decode(key) {
    if (this.images.has(key) || !this.sources.has(key) || this.decodingKeys.has(key)) return false;
    this.decoding++;
    this.decodingKeys.add(key);
    // A data: address, which the page reads itself (a blob's takes a round
    // trip through the browser, several times slower on a busy machine).
    const img = new Image();
    img.src = `data:image/svg+xml;charset=utf-8,${encodeURIComponent(this.sources.get(key))}`;
    img.decode().then(() => { this.images.set(key, img); }, () => { this.images.set(key, null); })
      .finally(() => {
        this.decoding--;
        this.decodingKeys.delete(key);
        if (this.missed.delete(key)) this.onDecoded(key);
        this.pump();
      });
    return true;
  }

  // The picture's raster at size [rw, rh]; undefined while it is being
  // decoded, null when the bundle has no such picture.
  raster(key, size) {
    const id = rasterId(key, size);
    let raster = this.rasters.get(id);
    if (raster) return raster;
    if (!this.ready(key)) return undefined;
    const image = this.images.get(key);
    if (!image) return null;
    raster = rasterise(image, size[0], size[1]);
    this.rasters.set(id, raster);
    this.madeNow.push(id);
    this.made++;
    return raster;
  }

  // Makes the raster `id` (the picture `key` at rw x rh pixels) without
  // holding up the page: the browser rasterises it on threads of its own.
  // The module holds it until it is drawn within `holdFrames` drawings, when
  // it fits. Returns 'there' (or the bundle has no such picture), 'waiting'
  // (asked for: being decoded or made), or 'full' (it does not fit: made when drawn).
  prepare(key, id, rw, rh, holdFrames, soon) {
    if (this.rasters.has(id)) return 'there';
    if (!this.ready(key, soon)) return 'waiting';
    const image = this.images.get(key);
    if (!image) return 'there';
    if (this.preparing.has(id)) return 'waiting';
    if (!this.keeper.ahead(id, holdFrames)) return 'full';
    this.preparing.add(id);
    const made = typeof createImageBitmap === 'function'
      ? createImageBitmap(image, { resizeWidth: rw, resizeHeight: rh, resizeQuality: 'high' }).catch(() => rasterise(image, rw, rh))
      : Promise.resolve(rasterise(image, rw, rh));
    made.then((raster) => {
      // Let go of meanwhile, or made by a drawing first.
      if (!this.preparing.delete(id) || this.rasters.has(id)) {
        if (raster.close) raster.close();
        return;
      }
      this.rasters.set(id, raster);
      this.made++;
    }, () => {
      if (this.preparing.delete(id)) this.keeper.forget(id);
    });
    return 'waiting';
  }
}

export class Rasteriser {
  // `rules`: the module's answers: `fit(w, h)` (the stage's scale, offsets and
  // size in a canvas of w x h pixels), `barColour`, and the rasters' keeper:
  // `begin()` and `end(madeIds)` around each drawing, `ahead(id, frames)`,
  // `forget(id)`, each `begin`, `end` and `fit` answering what to let go.
  constructor(canvas, rules) {
    this.rules = rules;
    this.canvas = canvas;
    this.ctx = canvas.getContext('2d', { alpha: false });
    this.clear();  // an opaque canvas starts black: cream from its very first frame
    this.art = new ArtCache((key) => { if (this.onArrived) this.onArrived(key); }, rules);
    this.onArrived = null;     // (key): a picture a drawn screen waited for is decoded
    this.box = this.place(canvas.width, canvas.height);
    this.frames = 0;
    this.lastMs = 0;
    this.maxMs = 0;
  }

  // The whole canvas in the bars' cream (a canvas made or resized is black until drawn on).
  clear() {
    this.ctx.fillStyle = this.rules.barColour;
    this.ctx.fillRect(0, 0, this.canvas.width, this.canvas.height);
  }

  // Fits the canvas to its CSS size at the device pixel ratio; returns whether it changed.
  fit(cssW, cssH, ratio) {
    const w = Math.max(1, Math.round(cssW * ratio)), h = Math.max(1, Math.round(cssH * ratio));
    if (w === this.canvas.width && h === this.canvas.height) return false;
    this.canvas.width = w;
    this.canvas.height = h;
    this.clear();
    this.resized = true;
    this.box = this.place(w, h);
    return true;
  }

  place(w, h) {
    const { drop, ...box } = this.rules.fit(w, h);
    if (this.art) this.art.drop(drop);
    return { ...box, w, h };
  }

  // Pictures coming up ([[art, w, h], ...] rasters from the module), made
  // ready ahead at the size they will be drawn.
  expect(pictures) {
    this.coming = pictures.map(([art, w, h]) => [art, rasterId(art, [w, h])]);
    this.art.expected = new Set(pictures.map(([art]) => art));
  }

  // Asks for a few of the pictures coming up at a time; whether any are left.
  warmNext() {
    const art = this.art;
    while (this.coming && this.coming.length && art.preparing.size < 2) {
      const [key, id] = this.coming[0];
      const [, rw, rh] = id.split(' ').map(Number);
      const state = art.prepare(key, id, rw, rh, 60, true);
      if (state === 'full') {
        // Ahead of time only within the budget; the rest are decoded, so that
        // a drawing makes their rasters at once.
        for (const [k] of this.coming) art.ready(k, true);
        this.coming = [];
        return false;
      }
      if (state === 'waiting' && !art.preparing.has(id)) return true;  // being decoded
      this.coming.shift();
    }
    return !!(this.coming && this.coming.length);
  }

  // Whether every picture of the list has its raster at the size it is drawn
  // (as a first drawing draws them: upright ones pixel for pixel); asks for
  // those that have not.
  ready(commands) {
    let all = true;
    for (const c of commands) {
      if (c.kind !== 'picture' || !c.raster[0]) continue;
      const [rw, rh] = c.raster;
      if (this.art.prepare(c.art, rasterId(c.art, c.raster), rw, rh, 0, false) === 'waiting') all = false;
    }
    return all;
  }

  // The pictures a drawing of the list would lack: neither decoded nor with
  // a raster at the size they are drawn. Asks for them, and for those still
  // unseen (about to fade in), which it does not wait for.
  lacking(commands) {
    const lack = [];
    for (const c of commands) {
      if (c.kind !== 'picture') continue;
      if (c.alpha <= 0 || !c.raster[0]) {
        this.art.ready(c.art, true);
        continue;
      }
      if (!this.art.rasters.has(rasterId(c.art, c.raster)) && !this.art.ready(c.art)) lack.push(c.art);
    }
    return lack;
  }

  // Draws the list where it changed: `changed` comes from the app
  // ({whole, rects} in canvas pixels: the commands that differ since the last
  // drawing, the pictures that arrived since, merged), so a blinking bee
  // repaints the bee, not the hills. A new canvas size repaints everything.
  draw(commands, changed) {
    const t0 = performance.now();
    const ctx = this.ctx, b = this.box;
    const whole = this.resized || changed.whole;
    this.resized = false;
    const stage = [b.offX, b.offY, b.stageW, b.stageH];
    const clips = whole ? [stage] : changed.rects;
    if (!clips.length) return;
    this.art.drop(this.rules.begin());
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    if (whole) {
      ctx.fillStyle = this.rules.barColour;
      ctx.fillRect(0, 0, b.w, b.h);
    }
    ctx.save();
    ctx.beginPath();
    for (const [x, y, w, h] of clips) ctx.rect(x, y, w, h);
    ctx.clip();
    this.lacked = false;
    for (const c of commands) {
      if (c.kind === 'fill') this.fill(c);
      else if (c.kind === 'picture') this.picture(c);
      else if (c.kind === 'text') this.text(c);
    }
    ctx.restore();
    this.art.drop(this.rules.end(this.art.madeNow.splice(0)));
    if (this.lacked) this.art.missedFrames++;
    this.frames++;
    this.pixels = clips.reduce((n, c) => n + c[2] * c[3], 0);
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

  // The art over the unit square of the command's transform. An upright
  // picture whose size holds still (an exact raster) is blitted pixel for
  // pixel at whole pixels.
  picture(c) {
    const [a, bb, cc, d, tx, ty] = c.transform;
    if (c.alpha <= 0 || !c.raster[0]) return;
    const ctx = this.ctx, s = this.box.scale;
    const pw = Math.hypot(a, bb) * s, ph = Math.hypot(cc, d) * s;
    const exact = c.raster[2];
    const raster = this.art.raster(c.art, c.raster);
    if (raster === undefined) {  // drawn when it is decoded
      this.lacked = true;
      this.art.lackedKeys.add(c.art);
      return;
    }
    ctx.globalAlpha = Math.min(1, c.alpha);
    if (raster && exact && a > 0 && d > 0 && raster.width === Math.round(pw) && raster.height === Math.round(ph)) {
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.drawImage(raster, Math.round(tx * s + this.box.offX), Math.round(ty * s + this.box.offY));
    } else if (raster) {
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

  // Already fitted and placed by the app, drawn in output pixels as the desktop
  // draws its rendered lines: at the whole pixels the module gives with the
  // list (`pixels`: the size, a line's top to its baseline, one line's top to
  // the next), the first line's top at a whole pixel, each line at a whole
  // pixel of the box by its span.
  text(c) {
    const [px, ascent, lineSkip] = c.pixels;
    if (c.alpha <= 0 || !c.lines.length || px < 1) return;
    const ctx = this.ctx;
    const b = this.box, k = b.scale;
    const x = c.box[0] * k + b.offX, boxW = Math.floor(c.box[2] * k);
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    if (c.rotation) {
      const cx = x + (c.box[2] * k) / 2, cy = (c.box[1] + c.box[3] / 2) * k + b.offY;
      ctx.translate(cx, cy);
      ctx.rotate((c.rotation * Math.PI) / 180);
      ctx.translate(-cx, -cy);
    }
    ctx.globalAlpha = Math.min(1, c.alpha);
    ctx.fillStyle = c.colour;
    ctx.font = fontFor(FACE_INDEX[c.face] ?? 0, c.bold, px);
    ctx.direction = c.direction;
    ctx.textBaseline = 'alphabetic';
    ctx.textAlign = 'left';
    let top = Math.round(c.top * k + b.offY);
    for (const line of c.lines) {
      const span = lineSpan(ctx.measureText(line));
      const left = c.align === 'left' ? x : c.align === 'right' ? x + boxW - span.width : x + (boxW - span.width) / 2;
      ctx.fillText(line, Math.round(left) + span.offset, top + ascent);
      top += lineSkip;
    }
  }

}
