// Text measurement with the bundle's faces: the app fits texts with it (through
// the module's measuring calls) and the rasteriser places lines with the same
// figures, so what was fitted is what is drawn.
import { fontFor } from './draw.js';

const ctx = document.createElement('canvas').getContext('2d');
const metricsCache = new Map();

export function lineWidth(face, bold, size, text) {
  ctx.font = fontFor(face, bold, size);
  ctx.direction = face === 0 ? 'ltr' : 'rtl';
  return ctx.measureText(text).width;
}

// From one line's top to the next line's top, and from a line's top to its
// baseline: the face's own ascent, descent and gap, as the desktop uses them.
export function metrics(face, size) {
  const id = `${face} ${size}`;
  let m = metricsCache.get(id);
  if (m) return m;
  ctx.font = fontFor(face, false, size);
  const t = ctx.measureText('Hg\u0628');
  const ascent = t.fontBoundingBoxAscent ?? size * 0.9;
  const descent = t.fontBoundingBoxDescent ?? size * 0.3;
  m = { ascent, lineHeight: ascent + descent };
  metricsCache.set(id, m);
  return m;
}

// The rows one line's ink covers, marks included, from the line's top: [top, bottom].
export function ink(face, bold, size, text) {
  const m = metrics(face, size);
  ctx.font = fontFor(face, bold, size);
  ctx.direction = face === 0 ? 'ltr' : 'rtl';
  const t = ctx.measureText(text);
  return [m.ascent - t.actualBoundingBoxAscent, m.ascent + t.actualBoundingBoxDescent];
}

// Fonts loading changes every figure.
export function forgetMetrics() { metricsCache.clear(); }
