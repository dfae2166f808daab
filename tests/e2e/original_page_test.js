'use strict';
// The original-image page in the browser: opened by a folder's page in the
// window "goipage" with an image's index, opened directly with and without
// an index, in the root folder and in a sub-folder whose names the build
// lower-cases.

const fs = require('node:fs');
const path = require('node:path');
const assert = require('node:assert/strict');
const { spawnSync } = require('node:child_process');
const { checkExhibit, run } = require('./exhibit');
const { openBrowser } = require('./browser');

const SOURCE = path.resolve(__dirname, '../../examples/photos');
const WRITER = path.resolve('original_page_exhibit');
const EXHIBIT = path.resolve('exhibit-original');

function writeExhibit() {
  fs.rmSync(EXHIBIT, { recursive: true, force: true });
  const result = spawnSync(WRITER, [SOURCE, EXHIBIT], { encoding: 'utf8' });
  assert.equal(result.status, 0, `${WRITER} failed:\n${result.stdout}${result.stderr}`);
}

// 1234567 as "1,234,567".
const withCommas = (n) => String(n).replace(/\B(?=(\d{3})+$)/g, ',');

async function expectShown(session, page, folder, file) {
  const size = fs.statSync(path.join(SOURCE, folder, file)).size;
  assert.equal(await session.text(page, '#GID_FILENAME'), file);
  assert.equal(await session.text(page, '#GID_FILESIZE'), withCommas(size));
  assert.match(await session.text(page, '#GID_DIMENSIONS'), /^[1-9]\d* x [1-9]\d*$/);
  assert.match(await session.text(page, '#GID_CREATDATE'), /^\d\d\/\d\d\/\d{4}$/);
  const copy = encodeURIComponent(file.replace(/\.[^.]*$/, '.jpg').toLowerCase());
  const src = await page.$eval('#GID_IMAGE', (img) => img.src);
  assert.ok(src.endsWith(`/${copy}`), src);
  assert.ok(await page.$eval('#GID_IMAGE', (img) => img.complete && img.naturalWidth > 0), 'the original loads');
}

run(async () => {
  writeExhibit();
  const browser = await openBrowser();
  try {
    // Root folder: Autumn Leaves.JPG, Harbour at Dawn.jpg, Night Sky.jpg, Red Barn.jpg.
    await checkExhibit(EXHIBIT, async (page, session) => {
      const shown = await session.popup(page, () => session.click(page, '#open1'));
      assert.equal(shown, await session.windowNamed('goipage'));
      assert.ok(shown.url().endsWith('/g~original_images/goi~image.html?1'), shown.url());
      await expectShown(session, shown, '', 'Harbour at Dawn.jpg');

      // Another original reuses the window.
      await session.click(page, '#open3');
      const again = await session.windowNamed('goipage');
      await again.waitForURL(/\?3$/);
      await again.waitForLoadState('load');
      await expectShown(session, again, '', 'Red Barn.jpg');

      // Leaving the page closes the window it opened.
      const closed = again.waitForEvent('close');
      await page.goto(new URL('garden%20walk/index.htm', page.url()).href);
      await closed;

      // The sub-folder's originals, from its own page.
      const sub = await session.popup(page, () => session.click(page, '#open0'));
      assert.ok(sub.url().endsWith('/g~original_images/garden%20walk/goi~image.html?0'), sub.url());
      await expectShown(session, sub, 'Garden Walk', 'Old Gate.jpg');
    }, { browser });

    // Opened directly, without an opener: with an index it shows that
    // original; without one it shows none, and neither raises an error.
    await checkExhibit(EXHIBIT, async (page, session) => {
      await expectShown(session, page, '', 'Night Sky.jpg');
      // A folder's page left without having opened an original.
      const opener = await session.open('index.htm');
      await opener.goto(new URL('garden%20walk/index.htm', opener.url()).href);
      const bare = await session.open('g~original_images/goi~image.html');
      assert.equal(await session.text(bare, '#GID_FILENAME'), '');
      await bare.click('text=Close >> nth=0');
    }, { browser, start: 'g~original_images/goi~image.html?2' });
  } finally {
    await browser.close();
  }
});
