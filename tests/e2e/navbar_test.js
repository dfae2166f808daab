'use strict';
// Navigation-bar exhibits (exhibit types 0 to 3) built end to end from
// generated images with awkward names, checked in the browser: the first
// image (or the folder's prolog) shows, the image steps to the next and
// wraps around, a thumbnail (or list entry) selects its image, the prolog
// link brings the folder's text back, and the original opens in its window.

const fs = require('node:fs');
const { spawnSync } = require('node:child_process');
const path = require('node:path');
const assert = require('node:assert/strict');
const { buildExhibit, checkExhibit, run } = require('./exhibit');
const { openBrowser } = require('./browser');

// A 24-bit BMP of width x height in one colour with a lighter band, so that
// every image differs.
function bmp(width, height, [r, g, b]) {
  const rowSize = Math.ceil((width * 3) / 4) * 4;
  const data = Buffer.alloc(54 + rowSize * height);
  data.write('BM', 0, 'latin1');
  data.writeUInt32LE(data.length, 2);
  data.writeUInt32LE(54, 10);
  data.writeUInt32LE(40, 14);
  data.writeInt32LE(width, 18);
  data.writeInt32LE(height, 22);
  data.writeUInt16LE(1, 26);
  data.writeUInt16LE(24, 28);
  data.writeUInt32LE(rowSize * height, 34);
  for (let y = 0; y < height; y++) {
    const band = y > height / 3 && y < (2 * height) / 3 ? 60 : 0;
    for (let x = 0; x < width; x++) {
      const at = 54 + y * rowSize + x * 3;
      data[at] = Math.min(255, b + band);
      data[at + 1] = Math.min(255, g + band);
      data[at + 2] = Math.min(255, r + band);
    }
  }
  return data;
}

// Blanks, "#", an apostrophe, capitals and non-ASCII letters in the names.
const IMAGES = [
  ['Blue Sky #1.bmp', 320, 200, [40, 90, 200]],
  ["Tom's Boat.BMP", 200, 320, [200, 60, 40]],
  ['Café Crème.bmp', 300, 300, [120, 160, 60]],
  ['Über Äpfel.bmp', 400, 240, [150, 80, 150]],
];

function makeSource(dir) {
  fs.rmSync(dir, { recursive: true, force: true });
  fs.mkdirSync(dir, { recursive: true });
  for (const [name, w, h, colour] of IMAGES) fs.writeFileSync(path.join(dir, name), bmp(w, h, colour));
  return dir;
}

const HOST_LINK = { IncludeHostLink: true, HostLinkLabel: 'Home', HostLinkUrl: 'http://127.0.0.1/home.htm' };

// Variants with `texts` build from a project whose top folder has a caption
// and an annotation (its prolog) and whose images have captions.
const VARIANTS = [
  { ExhibitType: 0 },
  { ExhibitType: 2, ForceLowerCase: false, HtmlExtension: 1 },
  { ExhibitType: 1, LinkOriginalImage: true },
  { ExhibitType: 2, ThumbnailListStyle: 1, LinkOriginalImage: true },
  { ExhibitType: 3, ...HOST_LINK },
  { ExhibitType: 0, ThumbnailListStyle: 1, ...HOST_LINK },
  { ExhibitType: 1, ForceLowerCase: true, HtmlExtension: 1, LinkOriginalImage: true },
  { ExhibitType: 2, ForceLowerCase: false, HtmlExtension: 1, LinkOriginalImage: true, ...HOST_LINK },
  { ExhibitType: 3, ForceLowerCase: false, LinkOriginalImage: true },
  { texts: true, FileNameAsCaption: false, ExhibitType: 0, ThumbnailListStyle: 1, ThumbnailCaption: 2, LinkOriginalImage: true },
  { texts: true, FileNameAsCaption: false, ExhibitType: 1, ThumbnailCaption: 2, ...HOST_LINK },
  { texts: true, FileNameAsCaption: false, ExhibitType: 2, ForceLowerCase: false, HtmlExtension: 1 },
  { texts: true, FileNameAsCaption: false, ExhibitType: 3, LinkOriginalImage: true, ImageFloat: 1 },
];

// The project file with the texts, written by navbar_texts_project beside
// this test's build folder.
function textsProject(source, name) {
  const file = path.resolve(name);
  fs.rmSync(file, { force: true });
  const made = spawnSync(path.resolve('navbar_texts_project'), [file, source], { encoding: 'utf8' });
  if (made.status !== 0) throw new Error(`navbar_texts_project failed: ${made.stdout}${made.stderr}`);
  return file;
}

// The prolog in place of the image: the folder's text, no image group.
async function expectProlog(page, floating) {
  await page.waitForFunction((f) => {
    const hidden = document.getElementById(f ? 'GID_IMAGE' : 'GID_IMGGRP').className === 'GS_HIDE';
    const text = f || document.getElementById('GID_TEXT').className === 'GS_PROLOG_TEXT';
    return hidden && text && document.getElementById('GID_CAPTION').textContent.includes("Tom's");
  }, floating);
}

// Waits until the page shows the image of row `row` of its ImgData, loaded.
async function expectShown(page, row) {
  await page.waitForFunction((r) => {
    const img = document.getElementById('GID_IMAGE');
    return img.getAttribute('src') === ImgData[r][1] && img.complete && img.naturalWidth > 0;
  }, row);
}

async function expectSelected(page, row, listMode) {
  if (listMode) {
    assert.equal(await page.evaluate(() => String(sCurId)), String(row));
  } else {
    assert.equal(await page.getAttribute(`#GIMG${row}`, 'class'), 'GS_SELTHUMBNAIL');
  }
}

// A list entry holds its caption only; clicking it is what a user does.
async function choose(page, row, listMode) {
  if (listMode) await page.click(`#GIMGCAP${row}`);
  else await page.click(`#GIMG${row}`);
}

async function scenario(page, session, settings) {
  const listMode = settings.ThumbnailListStyle === 1;
  const floating = Boolean(settings.ImageFloat);
  const rows = IMAGES.length;
  assert.equal(await page.evaluate(() => ImgData.length), rows + (settings.texts ? 1 : 0));
  if (settings.texts) {
    await expectProlog(page, floating);
    // Before an image is chosen the original link opens the first image.
    if (settings.LinkOriginalImage) await (await expectOriginal(page, session, 0)).close();
    await choose(page, 0, listMode);
  }
  await expectShown(page, 0);
  await expectSelected(page, 0, listMode);
  // Next, through to the last image and around to the first.
  for (let row = 1; row <= rows; row++) {
    await page.click('#GID_IMAGE');
    await expectShown(page, row % rows);
  }
  // A cell selects its image; the one before it goes back.
  await choose(page, rows - 1, listMode);
  await expectShown(page, rows - 1);
  await expectSelected(page, rows - 1, listMode);
  await choose(page, rows - 2, listMode);
  await expectShown(page, rows - 2);
  if (settings.texts) {
    assert.equal(await session.text(page, '#GID_CAPTION'), `Picture ${rows - 1}`);
    await page.click('#GID_PROLOG');
    await expectProlog(page, floating);
    await choose(page, rows - 2, listMode);
    await expectShown(page, rows - 2);
  }
  if (settings.LinkOriginalImage) {
    const original = await expectOriginal(page, session, rows - 2);
    // The page's unload handler closes the window it opened.
    const closed = original.waitForEvent('close');
    await page.goto('about:blank');
    await closed;
  }
}

// The original link opens the original of row `row` in its own window,
// with that original loaded.
async function expectOriginal(page, session, row) {
  const original = await session.popup(page, () => page.click('#GID_FRLINK'));
  assert.equal(original, await session.windowNamed('goipage'));
  assert.match(original.url(), new RegExp(`\\?${row}$`));
  await original.waitForFunction(() => {
    const img = document.getElementById('GID_IMAGE');
    return img.complete && img.naturalWidth > 0;
  });
  return original;
}

// One bar position per run when an exhibit type (0 left, 1 top, 2 right, 3
// bottom) is given, so that each runs and is timed as a test of its own;
// every variant without one.
const ONLY_TYPE = process.argv[2] === undefined ? null : Number(process.argv[2]);

run(async () => {
  const suffix = ONLY_TYPE === null ? '' : `-${ONLY_TYPE}`;
  const source = makeSource(path.resolve(`navbar-source${suffix}`));
  const project = textsProject(source, `navbar-texts${suffix}.gpf`);
  const browser = await openBrowser();
  try {
    for (const [n, settings] of VARIANTS.entries()) {
      if (ONLY_TYPE !== null && settings.ExhibitType !== ONLY_TYPE) continue;
      const { texts, ...properties } = settings;
      const exhibit = buildExhibit(source, path.resolve(`exhibit-navbar-${n}`), properties,
        { project: texts ? project : undefined });
      const start = fs.readdirSync(exhibit).find((name) => /\.html?$/.test(name));
      await checkExhibit(exhibit, (page, session) => scenario(page, session, settings), { start, browser })
        .catch((err) => { throw new Error(`${JSON.stringify(settings)}: ${err.message}`); });
    }
  } finally {
    await browser.close();
  }
});
