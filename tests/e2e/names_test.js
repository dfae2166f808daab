'use strict';
// Hostile file names through every exhibit kind: names that are markup,
// script openers, character references, quotes, a backslash and two names
// that differ only in case. Every page validates, loads without dialogs,
// page errors or failed requests, loads every thumbnail and image, shows
// each name as typed, and can be left while it loads.

const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const assert = require('node:assert/strict');
const { buildExhibit, checkExhibit, run } = require('./exhibit');
const { openBrowser } = require('./browser');

const PHOTOS = path.resolve(__dirname, '../../examples/photos');

// Base names; every file is a JPEG named <base>.jpg. "Case" and "case" are
// different photos, so one overwriting the other would show.
const NAMES = [
  'plain',
  'it\'s "quoted"',
  '<img src=x onerror=alert(1)>',
  '<svg onload=alert(2)>',
  '<!--<script>',
  '&amp;',
  'back\\slash',
  'Case',
  'case',
];
const PHOTO_OF = { Case: 'Night Sky.jpg', case: 'Red Barn.jpg' };
const FILES = NAMES.map((name) => `${name}.jpg`);

function makeSource(dir) {
  fs.mkdirSync(dir, { recursive: true });
  for (const name of NAMES) {
    fs.copyFileSync(path.join(PHOTOS, PHOTO_OF[name] || 'Harbour at Dawn.jpg'), path.join(dir, `${name}.jpg`));
  }
  return dir;
}

const sorted = (list) => [...list].sort();

async function textsOf(page, selector) {
  return page.$$eval(selector, (elements) => elements.map((e) => e.textContent.trim()));
}

async function expectImagesLoaded(page, selector) {
  await page.waitForFunction((s) => [...document.querySelectorAll(s)].every((img) => img.complete), selector);
  const broken = await page.$$eval(selector, (images) =>
    images.filter((img) => img.naturalWidth === 0).map((img) => img.getAttribute('src')));
  assert.deepEqual(broken, [], `images that did not load: ${broken.join(', ')}`);
}

// The shown image (waited for) and the caption beside it.
async function shownImage(page) {
  await page.waitForFunction(() => {
    const img = document.getElementById('GID_IMAGE');
    return img.getAttribute('src') && img.complete && img.naturalWidth > 0;
  });
  return {
    src: await page.$eval('#GID_IMAGE', (img) => img.src),
    caption: (await page.textContent('#GID_CAPTION')).trim(),
  };
}

// Every image shown once: its caption is its file name, and the two names
// that differ in case show different files.
function expectEveryNameShown(shown) {
  assert.deepEqual(sorted(shown.map((s) => s.caption)), sorted(FILES));
  const srcOf = (file) => shown.find((s) => s.caption === file).src;
  assert.notEqual(srcOf('Case.jpg'), srcOf('case.jpg'));
}

async function navigationBar(page, session) {
  await expectImagesLoaded(page, 'img[id^="GIMG"]');
  const cells = await textsOf(page, 'div[id^="GID_TNDIV"]');
  assert.deepEqual(sorted(cells), sorted(NAMES));
  const shown = [];
  for (let i = 0; i < NAMES.length; i++) {
    await page.click(`#GIMG${i}`);
    shown.push(await shownImage(page));
  }
  expectEveryNameShown(shown);
  await session.leaveWhileLoading('exhibit.htm');

  // The original-image page of each image.
  const originals = [];
  const original = await session.open('about:blank');
  for (let i = 0; i < NAMES.length; i++) {
    await session.show(original, `g~original_images/goi~image.htm?${i}`);
    const file = await session.text(original, '#GID_FILENAME');
    originals.push({ ...(await shownImage(original)), file });
    assert.equal(originals[i].caption, file);
  }
  await original.close();
  expectEveryNameShown(originals);
  await session.leaveWhileLoading('g~original_images/goi~image.htm?0');
}

async function contactSheet(page, session) {
  await expectImagesLoaded(page, 'img[id^="GIMG"]');
  assert.deepEqual(sorted(await textsOf(page, 'span[id^="GIMGCAP"]')), sorted(NAMES));
  const shown = [];
  const image = await session.open('about:blank');
  for (let i = 0; i < NAMES.length; i++) shown.push(await shownImage(await session.show(image, `gip~cs.htm?0${i}`)));
  await image.close();
  expectEveryNameShown(shown);
  await session.leaveWhileLoading('exhibit.htm');
  await session.leaveWhileLoading('gip~cs.htm?00');
}

async function slideShow(page, session) {
  await page.click('#GID_BTNPAUSE');
  // Hovering a control keeps its tool tip.
  await page.hover('#GID_BTNNEXT');
  assert.equal(await page.getAttribute('#GID_BTNNEXT', 'title'), 'Next Image');
  await page.hover('#GID_BTNPAUSE');
  assert.equal(await page.getAttribute('#GID_BTNPAUSE', 'title'), 'Resume Slide Show');
  // On a busy machine the show may have moved on before the pause: every
  // image is shown once from wherever it stopped.
  const first = await page.evaluate(() => ImageNdx);
  const shown = [];
  for (let i = 0; i < NAMES.length; i++) {
    await page.waitForFunction((n) => ImageNdx === n, (first + i) % NAMES.length);
    shown.push(await shownImage(page));
    await page.click('#GID_BTNNEXT');
  }
  expectEveryNameShown(shown);
  await session.leaveWhileLoading('exhibit.htm');
}

// Folders "Trip" and "trip" holding the names: each index entry leads to its
// own folder's contact sheet.
async function folderIndex(page, session) {
  await expectImagesLoaded(page, 'img');
  const links = await page.$$eval('a[href$="exhibit.htm"]', (anchors) => anchors.map((a) => a.getAttribute('href')));
  assert.equal(new Set(links).size, 2, `links: ${links.join(', ')}`);
  const sheet = await session.open('about:blank');
  for (const link of links) {
    await session.show(sheet, link);
    await expectImagesLoaded(sheet, 'img[id^="GIMG"]');
    assert.deepEqual(sorted(await textsOf(sheet, 'span[id^="GIMGCAP"]')), sorted(NAMES));
  }
  await sheet.close();
}

run(async () => {
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'glx-names-'));
  const browser = await openBrowser();
  try {
    const flat = makeSource(path.join(scratch, 'flat'));
    const common = { Recurse: false, ThumbnailCaption: 0, FileNameAsCaption: true, CaptionWithExtension: true };
    const kinds = [
      ['navigation bar', { ExhibitType: 0, LinkOriginalImage: true }, navigationBar],
      ['contact sheet', { ExhibitType: 4 }, contactSheet],
      ['slide show', { ExhibitType: 5 }, slideShow],
    ];
    for (const [kind, settings, scenario] of kinds) {
      const dir = buildExhibit(flat, `exhibit-names-${settings.ExhibitType}`, { ...common, ...settings });
      await checkExhibit(dir, scenario, { browser, start: 'exhibit.htm' }).catch((err) => {
        throw new Error(`${kind}: ${err.message}`);
      });
    }

    const tree = path.join(scratch, 'tree');
    makeSource(path.join(tree, 'Trip'));
    makeSource(path.join(tree, 'trip'));
    const index = buildExhibit(tree, 'exhibit-names-index', { ...common, Recurse: true, ExhibitType: 4 });
    await checkExhibit(index, folderIndex, { browser, start: 'exhibit.htm' }).catch((err) => {
      throw new Error(`folder index: ${err.message}`);
    });
  } finally {
    await browser.close();
    fs.rmSync(scratch, { recursive: true, force: true });
  }
});
