'use strict';
// The exhibit the "trip" scenario built in the program, checked in the
// browser with the e2e harness (validation, page errors, requests): the
// contact sheet in the manual order without the excluded photo, the page
// background colour, the banner with its bold word, the turned tower
// standing upright, and the harbour photo's caption with its bold word and
// its link.
// Usage: node exhibit_check.js <exhibit folder>

const assert = require('node:assert/strict');
const { checkExhibit, run } = require('../e2e/exhibit');

const [exhibit] = process.argv.slice(2);

const fontWeight = (page, selector) =>
  page.$eval(selector, (element) => Number(getComputedStyle(element).fontWeight));

run(async () => {
  await checkExhibit(exhibit, async (page, session) => {
    const thumbnails = await page.$$eval('img.GS_THUMBNAIL', (images) => images.map((i) => i.getAttribute('src')));
    assert.deepEqual(thumbnails, ['gtn~tower.jpg', 'gtn~bridge.jpg', 'gtn~harbour.jpg']);
    assert.equal(await page.$eval('body', (b) => getComputedStyle(b).backgroundColor), 'rgb(51, 102, 153)');
    // The banner's first word bold, the rest plain, as the caption below.
    assert.equal(await session.text(page, '#GID_BANNER'), 'Summer on the coast');
    assert.ok(await fontWeight(page, '#GID_BANNER') >= 600);
    assert.equal(await fontWeight(page, '#GID_BANNER span'), 400);

    await session.click(page, '#GIMG2');
    await page.waitForFunction(() => document.getElementById('GID_CAPTION')?.textContent === 'Harbour at dawn, more photos');
    assert.equal(await session.attr(page, '#GID_CAPTION a', 'href'), 'https://example.com/more.htm');
    assert.equal(await session.text(page, '#GID_CAPTION a'), 'photos');
    // "Harbour" keeps the caption's bold; the rest is set plain.
    assert.ok(await fontWeight(page, '#GID_CAPTION') >= 600);
    assert.equal(await fontWeight(page, '#GID_CAPTION span'), 400);

    await session.click(page, 'text=First');
    await page.waitForFunction(() => {
      const image = document.getElementById('GID_IMAGE');
      return image?.getAttribute('src') === 'gip~tower.jpg' && image.complete && image.naturalWidth > 0;
    });
    const [width, height] = await page.$eval('#GID_IMAGE', (i) => [i.naturalWidth, i.naturalHeight]);
    assert.ok(height > width, `the tower shows ${width} x ${height}`);
  }, { start: 'exhibit.htm' });
});
