#!/usr/bin/env node
// Checks the verse fragments of the lesson table against the published Quran
// text of the quran-json package.
//
//   node tools/quran_check.js fragments.json
//
// fragments.json is an array of {page, handler, arabic, surah, ayah}. Each
// fragment must stand in the verse it names: its words, compared with vowel
// signs and the marks of the Uthmani script taken away, must appear in the
// verse one after another in the same order; and, word for word, the marks
// written on them must be the published ones (pause signs aside).
//
// Exit status: 0 all fragments stand, 1 some do not, 2 the check could not run
// (no quran-json, unreadable input).
'use strict';

const fs = require('fs');
const path = require('path');

const INSTALL_HINT = 'install it with `npm install --no-save quran-json` at the repository root';

function findQuranText() {
  const dirs = [
    path.join(__dirname, '..', 'node_modules'),
    path.join(__dirname, 'node_modules'),
    ...(process.env.NODE_PATH || '').split(path.delimiter).filter(Boolean),
  ];
  for (const dir of dirs) {
    const file = path.join(dir, 'quran-json', 'dist', 'quran.json');
    if (fs.existsSync(file)) return file;
  }
  try {
    return require.resolve('quran-json/dist/quran.json');
  } catch (e) {
    return null;
  }
}

// Vowel signs, tanwin, shaddah, sukun, maddah and hamza marks, the dagger
// alif, the small high and low letters and signs, pause and section signs,
// and tatweel.
const MARKS = /[\u0610-\u061A\u064B-\u065F\u0670\u06D6-\u06ED\u0640]/g;
// Pause and section signs only.
const PAUSES = /[\u06D6-\u06DC\u06DE\u06E9]/g;

function letters(text) {
  return text
    .replace(MARKS, '')
    .replace(/[\u0671\u0622\u0623\u0625]/g, '\u0627') // alif forms
    .replace(/\u0649/g, '\u064A') // alif maqsurah as ya
    .replace(/\u0624/g, '\u0648') // hamzah seats
    .replace(/\u0626/g, '\u064A')
    .replace(/\u0621/g, '')
    .replace(/\u0629/g, '\u0647') // ta marbutah as ha
    .split(/\s+/)
    .filter(Boolean);
}

// Canonical order of the marks on each letter (shaddah and its vowel may be
// stored either way round), pause signs left out.
function marked(text) {
  return text.normalize('NFC').replace(PAUSES, '').split(/\s+/).filter(Boolean);
}

// Where `part` stands in `whole` as a run of consecutive words, or -1.
function findRun(whole, part) {
  if (part.length === 0) return -1;
  for (let i = 0; i + part.length <= whole.length; i++) {
    let ok = true;
    for (let k = 0; k < part.length && ok; k++) ok = whole[i + k] === part[k];
    if (ok) return i;
  }
  return -1;
}

function check(quran, f) {
  const name = `${f.page}/${f.handler} (${f.surah}:${f.ayah})`;
  const sura = quran[f.surah - 1];
  if (!sura || sura.id !== f.surah) return `${name}: no surah ${f.surah}`;
  const verse = sura.verses[f.ayah - 1];
  if (!verse || verse.id !== f.ayah) return `${name}: surah ${f.surah} has no verse ${f.ayah}`;
  const part = letters(f.arabic);
  if (part.length === 0) return `${name}: empty fragment`;
  const at = findRun(letters(verse.text), part);
  if (at < 0) return `${name}: the words do not stand in order in the verse\n  fragment: ${f.arabic}\n  verse:    ${verse.text}`;
  const want = marked(verse.text).slice(at, at + part.length);
  const got = marked(f.arabic);
  for (let k = 0; k < want.length; k++) {
    if (got[k] !== want[k]) return `${name}: word ${k + 1} is written ${got[k]}, the published text has ${want[k]}`;
  }
  return null;
}

function main() {
  const input = process.argv[2];
  if (!input) {
    console.error('usage: node tools/quran_check.js fragments.json');
    return 2;
  }
  const file = findQuranText();
  if (!file) {
    console.error(`quran-json is not installed: ${INSTALL_HINT}`);
    return 2;
  }
  let quran, fragments;
  try {
    quran = JSON.parse(fs.readFileSync(file, 'utf8'));
    fragments = JSON.parse(fs.readFileSync(input, 'utf8'));
  } catch (e) {
    console.error(`cannot read the texts: ${e.message}`);
    return 2;
  }
  if (!Array.isArray(quran) || quran.length !== 114 || !Array.isArray(fragments)) {
    console.error('unexpected text layout: quran-json should hold 114 surahs, the input an array of fragments');
    return 2;
  }
  let failed = 0;
  for (const f of fragments) {
    const problem = check(quran, f);
    if (problem) {
      failed++;
      console.log(`MISMATCH ${problem}`);
    }
  }
  console.log(`verse check: ${fragments.length - failed} of ${fragments.length} fragments stand`);
  return failed ? 1 : 0;
}

process.exitCode = main();
