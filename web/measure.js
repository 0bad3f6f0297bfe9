// Text measurement with the bundle's faces, at the whole pixels a text is drawn
// at: the app fits texts with it (through the module's measuring calls, which
// take the lines' metrics from the faces' files once they are handed over) and
// the rasteriser places lines with the same figures, so what was fitted is what
// is drawn.
import { fontFor, lineSpan } from './draw.js';

const ctx = document.createElement('canvas').getContext('2d');
const metricsCache = new Map();

// The line's width as it is drawn: its span in pixels.
export function lineWidth(face, bold, px, text) {
  ctx.font = fontFor(face, bold, px);
  ctx.direction = face === 0 ? 'ltr' : 'rtl';
  ctx.textAlign = 'left';
  return lineSpan(ctx.measureText(text)).width;
}

// The browser's own line metrics, until the module has the face's file: from
// a line's top to its baseline, and to the next line's top.
export function lineMetrics(face, px) {
  const id = `${face} ${px}`;
  let m = metricsCache.get(id);
  if (m) return m;
  ctx.font = fontFor(face, false, px);
  const t = ctx.measureText('Hg\u0628');
  const ascent = t.fontBoundingBoxAscent ?? px * 0.9;
  const descent = t.fontBoundingBoxDescent ?? px * 0.3;
  m = { ascent, lineHeight: ascent + descent };
  metricsCache.set(id, m);
  return m;
}

// The rows one line's ink covers, marks included, from its baseline: [top,
// bottom), or null for a line without ink. Read from the line's drawn pixels
// (`alpha`: how opaque a pixel of ink is at least, the module's figure), as
// the desktop reads its rendered line with the same figure: the browser's
// bounding box is the outlines' control points, which for a curved tail (ج at
// 467 px) reach some 14 px below the ink. The app measures each fitted text
// once (its fits are kept).
const inkCanvas = document.createElement('canvas');
const inkCtx = inkCanvas.getContext('2d', { willReadFrequently: true });
const INK_KEPT = 512 * 512;  // pixels of the scratch canvas kept between measures
export function ink(face, bold, px, text, alpha) {
  const font = fontFor(face, bold, px);
  const place = () => {
    inkCtx.font = font;
    inkCtx.direction = face === 0 ? 'ltr' : 'rtl';
    inkCtx.textAlign = 'left';
    inkCtx.textBaseline = 'alphabetic';
  };
  place();
  const t = inkCtx.measureText(text);
  // The bounding box, a few pixels wider, holds every drawn pixel.
  const pad = 2;
  const left = Math.ceil(t.actualBoundingBoxLeft) + pad, above = Math.ceil(t.actualBoundingBoxAscent) + pad;
  const w = Math.max(1, left + Math.ceil(t.actualBoundingBoxRight) + pad);
  const h = Math.max(1, above + Math.ceil(t.actualBoundingBoxDescent) + pad);
  if (inkCanvas.width < w || inkCanvas.height < h) {
    inkCanvas.width = Math.max(inkCanvas.width, w);
    inkCanvas.height = Math.max(inkCanvas.height, h);
  }
  inkCtx.setTransform(1, 0, 0, 1, 0, 0);
  inkCtx.clearRect(0, 0, w, h);
  place();  // a canvas resized forgets its state
  inkCtx.fillStyle = '#000';
  // The baseline at a whole pixel, as a line is drawn.
  inkCtx.fillText(text, left, above);
  const drawn = inkCtx.getImageData(0, 0, w, h).data;
  const rowHasInk = (y) => {
    for (let i = y * w * 4 + 3, end = i + w * 4; i < end; i += 4) if (drawn[i] >= alpha) return true;
    return false;
  };
  let top = 0, bottom = h;
  while (top < bottom && !rowHasInk(top)) ++top;
  while (bottom > top && !rowHasInk(bottom - 1)) --bottom;
  // A letter filling a card at a high pixel ratio needs a canvas of megabytes:
  // it is not kept for the small lines that follow.
  if (inkCanvas.width * inkCanvas.height > INK_KEPT) inkCanvas.width = inkCanvas.height = 1;
  return top < bottom ? [top - above, bottom - above] : null;
}

// Fonts loading changes every figure.
export function forgetMetrics() { metricsCache.clear(); }
