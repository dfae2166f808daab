'use strict';
// Every pairing of exhibit kind, list style and folder pages that the
// properties dialog offers, built over one tree and walked in the browser:
// no page may show a picture that fails to load, and no "View Original
// Image" may open a window without an image. The table of every failure is
// printed before the test fails.
//
// The tree, with every folder captioned and annotated:
//   A (excluded).jpg  Red Barn.jpg
//   Autumn/  A (excluded).jpg  Autumn Leaves.jpg  Night Sky.jpg
//   Garden/  Gate/ Old Gate.jpg   Roses/ Rose Bed.jpg  Harbour at Dawn.jpg
//   Notes/   Harbour (excluded).jpg  blank.jpg (empty: cannot be read)
// The first photo of the top folder and of Autumn is excluded; Notes has
// text and no photo to show.

const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const assert = require('node:assert/strict');
const { spawnSync } = require('node:child_process');
const { buildExhibit, checkExhibit, run, Skip } = require('./exhibit');
const { openBrowser } = require('./browser');

const PHOTOS = path.resolve(__dirname, '../../examples/photos');
const PROGRAM_DIR = process.env.GLX_PROGRAM_DIR || path.resolve(__dirname, '../../build/default/program');

// What the dialog offers: Thumbnails with every kind but the slide show,
// List with a bar at the left or right or the contact sheet, and the Slide
// Show list style with the slide show alone, which takes no folder pages.
const OFFERED = [
  ...[0, 1, 2, 3, 4].map((type) => ({ ExhibitType: type, ThumbnailListStyle: 0 })),
  ...[0, 2, 4].map((type) => ({ ExhibitType: type, ThumbnailListStyle: 1 })),
  { ExhibitType: 5, ThumbnailListStyle: 2 },
];

function makeTree(dir, files) {
  for (const [target, photo] of Object.entries(files)) {
    fs.mkdirSync(path.dirname(path.join(dir, target)), { recursive: true });
    if (photo) fs.copyFileSync(path.join(PHOTOS, photo), path.join(dir, target));
    else fs.writeFileSync(path.join(dir, target), '');
  }
  return dir;
}

function sourceTree(dir) {
  return makeTree(dir, {
    'A (excluded).jpg': 'Night Sky.jpg',
    'Red Barn.jpg': 'Red Barn.jpg',
    'Autumn/A (excluded).jpg': 'Night Sky.jpg',
    'Autumn/Autumn Leaves.jpg': 'Autumn Leaves.JPG',
    'Autumn/Night Sky.jpg': 'Night Sky.jpg',
    'Garden/Gate/Old Gate.jpg': 'Garden Walk/Old Gate.jpg',
    'Garden/Roses/Rose Bed.jpg': 'Garden Walk/Rose Bed.jpg',
    'Garden/Roses/Harbour at Dawn.jpg': 'Harbour at Dawn.jpg',
    'Notes/Harbour (excluded).jpg': 'Harbour at Dawn.jpg',
    'Notes/blank.jpg': null,
  });
}

// The project file over source, written by settings_table_project.
function project(source, name) {
  const file = path.resolve(name);
  fs.rmSync(file, { force: true });
  const maker = path.resolve('settings_table_project');
  if (!fs.existsSync(maker)) throw new Skip(`${maker} is not built yet`);
  const template = path.join(PROGRAM_DIR, 'templates', '_DEFAULT.gpf');
  const made = spawnSync(maker, [file, source, template], { encoding: 'utf8' });
  if (made.status !== 0) throw new Error(`settings_table_project failed: ${made.stdout}${made.stderr}`);
  return file;
}

// Pictures of page that were asked for and did not load.
async function brokenPictures(page) {
  return page.$$eval('img', (imgs) => imgs
    .filter((img) => img.getAttribute('src') && img.complete && img.naturalWidth === 0)
    .map((img) => img.getAttribute('src')));
}

// Clicks what opens the original-image window on page and says whether a
// window opened without an image: none opening is fine, for a folder
// without photos. The page's window.open is watched, so nothing is waited
// for when it is not called.
async function opensAnEmptyOriginal(session, page, selector, found) {
  found.originalLinks += 1;
  await page.evaluate(() => {
    window.openedOriginals = 0;
    const open = window.open;
    window.open = function watchedOpen(...args) {
      window.openedOriginals += 1;
      return open.apply(this, args);
    };
  });
  // A window opened anew shows as a popup (the last one was closed); when
  // none opens, closing the page ends this wait.
  const opened = page.waitForEvent('popup').catch(() => null);
  // Clicked by script: how the bar is laid out is not what is checked here.
  await page.locator(selector).first().evaluate((link) => link.click());
  if (await page.evaluate(() => window.openedOriginals) === 0) return false;
  const original = await opened;
  if (!original) throw new Error(`${page.url()}: the original-image window did not open`);
  await original.waitForLoadState('load');
  try {
    const shown = await original.evaluate(() => document.getElementById('GID_IMAGE').getAttribute('src'));
    if (!shown) return true;
    await original.waitForFunction(() => {
      const img = document.getElementById('GID_IMAGE');
      return img.complete && img.naturalWidth > 0;
    });
    return false;
  } finally {
    await original.close();
  }
}

// Walks every page linked from the start page (index pages, leaf exhibits)
// and, on a contact sheet, its image page; counts broken pictures and empty
// original windows, and names each.
async function walk(session, startPage, settings) {
  const found = { pages: 0, broken: [], originalLinks: 0, emptyOriginals: [] };
  const queue = [startPage];
  const seen = new Set([startPage.url()]);
  const visit = async (page) => {
    found.pages += 1;
    const where = new URL(page.url()).pathname;
    for (const src of await brokenPictures(page)) found.broken.push(`${where}: ${src}`);
    if (settings.LinkOriginalImage && await page.$('#GID_FRLINK')) {
      if (await opensAnEmptyOriginal(session, page, '#GID_FRLINK', found)) found.emptyOriginals.push(where);
    }
  };
  while (queue.length > 0) {
    const next = queue.shift();
    const page = typeof next === 'string' ? await session.open(next) : next;
    await visit(page);
    const links = await page.$$eval('a[href]', (anchors) => anchors.map((a) => a.href));
    for (const link of links) {
      const url = new URL(link);
      if (url.origin !== new URL(session.origin).origin || !/\.html?$/.test(url.pathname)) continue;
      url.hash = '';
      if (!seen.has(url.href)) {
        seen.add(url.href);
        queue.push(url.href);
      }
    }
    // A contact sheet opens its image page from its first picture or name.
    const first = settings.ExhibitType === 4 && (await page.$('#GIMG0') || await page.$('#GIMGCAP0'));
    if (first && !page.url().includes('gip~cs')) {
      await Promise.all([page.waitForURL(/gip~cs\.html?\?/), first.evaluate((item) => item.click())]);
      await page.waitForLoadState('load');
      await visit(page);
      const link = 'text=View Original Image';
      if (settings.LinkOriginalImage && await page.$(link) && await opensAnEmptyOriginal(session, page, link, found)) {
        found.emptyOriginals.push(new URL(page.url()).pathname);
      }
    }
    await page.close();
  }
  return found;
}

// Runs the tasks, at most width at a time: most of a check is waiting for
// the browser, and one browser serves several checks at once.
async function inTurns(tasks, width) {
  let next = 0;
  await Promise.all(Array.from({ length: width }, async () => {
    while (next < tasks.length) await tasks[next++]();
  }));
}

function describe(settings) {
  return Object.entries(settings).map(([name, value]) => `${name}=${value}`).join(' ');
}

run(async () => {
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'glx-settings-table-'));
  const browser = await openBrowser();
  const rows = [];
  try {
    const source = sourceTree(path.join(scratch, 'photos'));
    const file = project(source, 'settings-table.gpf');
    const checks = [];
    for (const offered of OFFERED) {
      for (const recurse of offered.ExhibitType === 5 ? [false] : [true, false]) {
        const settings = {
          ...offered,
          Recurse: recurse,
          LinkOriginalImage: offered.ExhibitType !== 5,
          SeparateImageWindow: false,
        };
        const name = `exhibit-table-${offered.ExhibitType}-${offered.ThumbnailListStyle}-${recurse ? 1 : 0}`;
        const row = { combination: describe(settings), pages: 0, broken: 0, originalLinks: 0, emptyOriginals: 0, problems: [] };
        rows.push(row);
        checks.push(async () => {
          try {
            const dir = buildExhibit(source, name, settings, { project: file });
            await checkExhibit(dir, async (page, session) => {
              // The browser asks for a site icon of its own accord, which no
              // exhibit has; the longer walk here gives it time to.
              await session.context.route('**/favicon.ico', (route) => route.fulfill({ status: 204 }));
              const found = await walk(session, page, settings);
              row.pages = found.pages;
              row.broken = found.broken.length;
              row.originalLinks = found.originalLinks;
              row.emptyOriginals = found.emptyOriginals.length;
              row.problems.push(...found.broken.map((b) => `broken picture ${b}`),
                ...found.emptyOriginals.map((p) => `empty original window from ${p}`));
            }, { browser, start: 'exhibit.htm' });
          } catch (err) {
            if (err instanceof Skip) throw err;
            row.problems.push(err.message);
          }
        });
      }
    }
    await inTurns(checks, 4);
  } finally {
    await browser.close();
    fs.rmSync(scratch, { recursive: true, force: true });
  }
  console.log(rows.map((r) => `${r.combination}: ${r.pages} pages, ${r.broken} broken pictures, ` +
    `${r.originalLinks} original links, ${r.emptyOriginals} empty original windows`).join('\n'));
  const failed = rows.filter((r) => r.problems.length > 0);
  assert.deepEqual(failed.map((r) => `${r.combination}\n  ${r.problems.join('\n  ')}`), []);
  // The walk reached every leaf below the folder pages, and tried the
  // original link wherever there is one.
  for (const row of rows) {
    if (row.combination.includes('Recurse=true')) assert.ok(row.pages >= 6, `${row.combination}: ${row.pages} pages`);
    if (row.combination.includes('LinkOriginalImage=true')) assert.ok(row.originalLinks > 0, row.combination);
  }
});
