'use strict';
// Folder-index pages in the browser: a three-level tree built with folder
// pages, whose leaf folders are built by navigation bars and by contact
// sheets.
// Every link and picture of every index page must resolve, each index page
// shows a thumbnail for each of its sub-folders, and a leaf's exhibit page
// loads with its thumbnails.

const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const assert = require('node:assert/strict');
const { spawnSync } = require('node:child_process');
const { checkExhibit, run, Skip } = require('./exhibit');
const { openBrowser } = require('./browser');

const PROGRAM_DIR = process.env.GLX_PROGRAM_DIR || path.resolve(__dirname, '../../build/default/program');
const PHOTOS = path.resolve(__dirname, '../../examples/photos');

// root: Red Barn.jpg (built by no engine: the root is an index folder)
//   Autumn Trip/  A blank.jpg  Autumn Leaves.jpg  Night Sky.jpg
//   Garden/ Gate/ A blank.jpg  Old Gate.jpg
//           Roses/ Rose Bed.jpg  Harbour at Dawn.jpg
// "A blank.jpg" is empty: the first photo of its folder cannot be read, and
// the folder's picture on the index pages must be one the build made.
function sourceTree() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'glx-folderindex-'));
  const files = {
    'Red Barn.jpg': 'Red Barn.jpg',
    'Autumn Trip/Autumn Leaves.jpg': 'Autumn Leaves.JPG',
    'Autumn Trip/Night Sky.jpg': 'Night Sky.jpg',
    'Garden/Gate/Old Gate.jpg': 'Garden Walk/Old Gate.jpg',
    'Garden/Roses/Rose Bed.jpg': 'Garden Walk/Rose Bed.jpg',
    'Garden/Roses/Harbour at Dawn.jpg': 'Harbour at Dawn.jpg',
  };
  for (const [target, photo] of Object.entries(files)) {
    fs.mkdirSync(path.dirname(path.join(dir, target)), { recursive: true });
    fs.copyFileSync(path.join(PHOTOS, photo), path.join(dir, target));
  }
  for (const blank of ['Autumn Trip/A blank.jpg', 'Garden/Gate/A blank.jpg']) fs.writeFileSync(path.join(dir, blank), '');
  return dir;
}

// Builds the tree with folder pages and the given exhibit type.
function build(exhibitType) {
  const driver = path.join(PROGRAM_DIR, 'glimmerax-build');
  if (!fs.existsSync(driver)) throw new Skip(`${driver} is not built yet`);
  const exhibit = path.resolve(`exhibit-folderindex-${exhibitType}`);
  fs.rmSync(exhibit, { recursive: true, force: true });
  fs.mkdirSync(exhibit);
  const source = sourceTree();
  const result = spawnSync(driver, ['--source', source, '--exhibit', exhibit, '--set', 'Recurse=1',
    '--set', `ExhibitType=${exhibitType}`, '--set', 'FolderPageColumns=2',
    '--set', 'FolderPageThumbnails=1'], { encoding: 'utf8' });
  fs.rmSync(source, { recursive: true, force: true });
  if (result.status !== 0) throw new Error(`glimmerax-build failed:\n${result.stdout}${result.stderr}`);
  return exhibit;
}

// Visits every index page reachable from the start page: each shows one
// loaded thumbnail per entry, and every address it links to answers.
async function walkIndexPages(session, start) {
  const indexPages = [];
  const queue = [start];
  const seen = new Set(queue);
  while (queue.length > 0) {
    const url = queue.shift();
    const page = await session.open(url);
    const entries = await page.$$eval('.GS_RECURCELL', (cells) => cells.map((cell) => {
      const img = cell.querySelector('img.GS_RECURTHUMBNAIL');
      return { href: cell.querySelector('a').href, loaded: !!img && img.complete && img.naturalWidth > 0 };
    }));
    if (entries.length > 0) {
      indexPages.push(url);
      for (const entry of entries) {
        assert.ok(entry.loaded, `${url}: no thumbnail for ${entry.href}`);
        const answer = await page.request.get(entry.href);
        assert.ok(answer.ok(), `${url}: ${entry.href} answers ${answer.status()}`);
        const next = new URL(entry.href).pathname;
        if (!seen.has(next)) {
          seen.add(next);
          queue.push(next);
        }
      }
    }
    await page.close();
  }
  return indexPages;
}

// The leaves' exhibit type when one is given, so that each runs and is
// timed as a test of its own; navigation bars and contact sheets without.
const EXHIBIT_TYPES = process.argv[2] === undefined ? [0, 4] : [Number(process.argv[2])];

run(async () => {
  const browser = await openBrowser();
  try {
    for (const exhibitType of EXHIBIT_TYPES) {
      const exhibit = build(exhibitType);
      await checkExhibit(exhibit, async (page, session) => {
        const indexPages = await walkIndexPages(session, '/exhibit.htm');
        assert.deepEqual(indexPages.sort(), ['/Garden/exhibit.htm', '/exhibit.htm']);
        // The back link of a page below the root leads up again.
        const garden = await session.open('/Garden/exhibit.htm');
        await session.click(garden, 'text=Back');
        assert.equal(new URL(garden.url()).pathname, '/exhibit.htm');
        // A leaf's own exhibit page, with its thumbnails.
        const leaf = await session.open('/Garden/Roses/exhibit.htm');
        const thumbnails = await leaf.$$eval('img', (imgs) =>
          imgs.filter((img) => img.src.includes('gtn~')).map((img) => img.complete && img.naturalWidth > 0));
        assert.ok(thumbnails.length >= 2, 'the leaf page shows its thumbnails');
        assert.ok(thumbnails.every(Boolean), 'every thumbnail of the leaf page loads');
      }, { start: 'exhibit.htm', browser });
    }
  } finally {
    await browser.close();
  }
});
