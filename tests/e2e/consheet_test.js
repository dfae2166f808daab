'use strict';
// The contact sheet in the browser: paging between the sheet and its image
// page in the same window, the separate image window, the list style, and an
// image page that has lost its opener.

const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const assert = require('node:assert/strict');
const { spawnSync } = require('node:child_process');
const { checkExhibit, run } = require('./exhibit');
const { openBrowser } = require('./browser');

const PROGRAM_DIR = process.env.GLX_PROGRAM_DIR || path.resolve(__dirname, '../../build/default/program');
const PHOTO = path.resolve(__dirname, '../../examples/photos/Red Barn.jpg');

// A source folder of `count` copies of one photo, img01.jpg and on.
function photoFolder(count) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'glx-consheet-'));
  for (let i = 1; i <= count; ++i) fs.copyFileSync(PHOTO, path.join(dir, `img${String(i).padStart(2, '0')}.jpg`));
  return dir;
}

function build(name, count, settings) {
  const driver = path.join(PROGRAM_DIR, 'glimmerax-build');
  const exhibit = path.resolve(name);
  fs.rmSync(exhibit, { recursive: true, force: true });
  fs.mkdirSync(exhibit);
  const source = photoFolder(count);
  const args = ['--source', source, '--exhibit', exhibit, '--set', 'ExhibitType=4'];
  for (const setting of settings) args.push('--set', setting);
  const result = spawnSync(driver, args, { encoding: 'utf8' });
  fs.rmSync(source, { recursive: true, force: true });
  if (result.status !== 0) throw new Error(`glimmerax-build failed:\n${result.stdout}${result.stderr}`);
  return exhibit;
}

const cls = (page, selector) => page.getAttribute(selector, 'class');

run(async () => {
  const browser = await openBrowser();
  try {
    const paged = build('exhibit-consheet-paged', 30,
      ['MaxThumbnailsPerPage=12', 'ContactSheetColumns=4', 'SeparateImageWindow=false']);
    await checkExhibit(paged, async (page, session) => {
      await session.click(page, '#GID_PAGE2');
      assert.equal(await session.attr(page, '#GIMG5', 'src'), 'gtn~img18.jpg');
      await session.click(page, '#GIMG5');
      assert.equal(await session.text(page, '#GID_NOFN'), '6 of 12 on page 2 of 3');
      for (let i = 0; i < 7; ++i) await session.click(page, 'text=Next');
      assert.equal(await session.text(page, '#GID_NOFN'), '1 of 12 on page 2 of 3');
      await session.click(page, 'text=Back');
      assert.match(page.url(), /exhibit\.htm\?12~GID_PAGE2~12$/);
      assert.equal(await cls(page, '#GID_PAGE2'), 'GS_CONPGLNKCELLSEL');
      assert.equal(await cls(page, '#GID_PAGE1'), 'GS_CONPGLNKCELL');
      assert.equal(await cls(page, '#GIMG0'), 'GS_SELTHUMBNAIL');
      assert.equal(await session.attr(page, '#GIMG0', 'src'), 'gtn~img13.jpg');
    }, { browser, start: 'exhibit.htm' });

    const separate = build('exhibit-consheet-window', 5,
      ['MaxThumbnailsPerPage=4', 'SeparateImageWindow=true', 'LinkOriginalImage=true']);
    await checkExhibit(separate, async (page, session) => {
      await session.click(page, '#GID_PAGE2');
      assert.equal(await cls(page, '#GID_NAVCELL0'), 'GS_CONCELL');
      for (const cell of [1, 2, 3]) assert.equal(await cls(page, `#GID_NAVCELL${cell}`), 'GS_HIDE');
      const shown = await session.popup(page, () => page.click('#GIMG0'));
      assert.equal(shown, await session.windowNamed('gimagepage'));
      assert.equal(await session.text(shown, '#GID_NOFN'), '1 of 1 on page 2 of 2');
      await session.click(page, '#GID_PAGE1');
      await page.click('#GIMG2');
      await shown.waitForFunction(() => document.getElementById('GID_NOFN').innerHTML.startsWith('3 of 4'));
      assert.equal(session.context.pages().length, 2, 'the image window is reused');
      await session.click(shown, 'text=Next');
      assert.equal(await cls(page, '#GIMG3'), 'GS_SELTHUMBNAIL');
      const original = await session.popup(shown, () => shown.click('text=View Original Image'));
      assert.equal(original, await session.windowNamed('goipage'));
      assert.match(original.url(), /g~original_images\/goi~image\.htm\?3$/);
      // Leaving the sheet closes its image window, and that the original's.
      await page.goto('about:blank');
      await shown.waitForEvent('close');
      await original.waitForEvent('close');

      // Opened from a bookmark: no opener, yet it counts and steps.
      const alone = await session.open('gip~cs.htm?1~3~0~GID_PAGE1');
      assert.equal(await session.text(alone, '#GID_NOFN'), '4 of 4 on page 1 of 2');
      await session.click(alone, 'text=Next');
      assert.equal(await session.text(alone, '#GID_NOFN'), '1 of 4 on page 1 of 2');
    }, { browser, start: 'exhibit.htm' });

    // Read from a disc over file://, every page is an origin of its own and
    // the image window may not reach its opener: it must still step.
    const disc = await browser.newSession('file:///');
    try {
      const sheet = await disc.open(`file://${separate}/exhibit.htm`);
      const shown = await disc.popup(sheet, () => sheet.click('#GIMG1'));
      assert.equal(await disc.text(shown, '#GID_NOFN'), '2 of 4 on page 1 of 2');
      await disc.click(shown, 'text=Next');
      assert.equal(await disc.text(shown, '#GID_NOFN'), '3 of 4 on page 1 of 2');
      await disc.settle();
      assert.deepEqual(disc.problems(), []);
    } finally {
      await disc.close();
    }

    const list = build('exhibit-consheet-list', 10,
      ['ThumbnailListStyle=1', 'ContactSheetColumns=4', 'SeparateImageWindow=false']);
    await checkExhibit(list, async (page, session) => {
      assert.equal(await page.locator('.GS_LISTCOL').count(), 4);
      // The items show the images' captions, empty here: click it by script.
      await page.$eval('#GIMGCAP6', (item) => item.click());
      await page.waitForURL(/gip~cs\.htm\?06$/);
      assert.equal(await session.text(page, '#GID_NOFN'), '7 of 10');
      await session.click(page, 'text=Previous');
      assert.equal(await session.text(page, '#GID_NOFN'), '6 of 10');
    }, { browser, start: 'exhibit.htm' });
  } finally {
    await browser.close();
  }
});
