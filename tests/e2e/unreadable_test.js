'use strict';
// Sources that cannot be read (an empty .jpg, a text file named .jpg, a
// JPEG cut short) beside a sound photo, through every exhibit kind: the
// build names each in a warning, its count reaches the total, and the pages
// show the sound photo alone and link nothing the build did not write.

const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const assert = require('node:assert/strict');
const { buildExhibitLogged, checkExhibit, run } = require('./exhibit');
const { openBrowser } = require('./browser');

const PHOTOS = path.resolve(__dirname, '../../examples/photos');
const UNREADABLE = ['empty.jpg', 'text.jpg', 'truncated.jpg'];

function makeSource(dir) {
  fs.mkdirSync(dir, { recursive: true });
  fs.copyFileSync(path.join(PHOTOS, 'Red Barn.jpg'), path.join(dir, 'sound.jpg'));
  fs.writeFileSync(path.join(dir, 'empty.jpg'), '');
  fs.writeFileSync(path.join(dir, 'text.jpg'), 'These are my holiday notes, not a photo.\n');
  const photo = fs.readFileSync(path.join(PHOTOS, 'Harbour at Dawn.jpg'));
  fs.writeFileSync(path.join(dir, 'truncated.jpg'), photo.subarray(0, photo.length / 3));
  return dir;
}

function expectWarnings(output, source) {
  for (const name of UNREADABLE) {
    const warning = `Warning: The image ${path.join(source, name)} could not be read and is left out of the exhibit.`;
    assert.ok(output.includes(warning), `no warning for ${name}:\n${output}`);
  }
  const counts = [...output.matchAll(/(\d+) of (\d+)$/gm)].map((m) => `${m[1]} of ${m[2]}`);
  assert.equal(counts.at(-1), '4 of 4', `the count stopped at ${counts.at(-1)}:\n${output}`);
}

async function showsTheSoundPhotoAlone(page) {
  const data = await page.evaluate(() => (typeof ImgData === 'undefined' ? [] : ImgData.map((row) => row.join(' '))));
  assert.equal(data.length, 1, data.join('\n'));
  assert.match(data[0], /sound/);
}

run(async () => {
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'glx-unreadable-'));
  const browser = await openBrowser();
  try {
    const source = makeSource(path.join(scratch, 'photos'));
    for (const settings of [{ ExhibitType: 0, LinkOriginalImage: true }, { ExhibitType: 4 }, { ExhibitType: 5 }]) {
      const { dir, output } = buildExhibitLogged(source, `exhibit-unreadable-${settings.ExhibitType}`,
        { Recurse: false, ...settings });
      expectWarnings(output, source);
      assert.deepEqual(fs.readdirSync(dir).filter((f) => /empty|text|truncated/.test(f)), []);
      await checkExhibit(dir, async (page, session) => {
        if (settings.ExhibitType !== 4) await showsTheSoundPhotoAlone(page);
        else assert.equal(await page.$$eval('img[id^="GIMG"]', (images) => images.length), 1);
        if (settings.LinkOriginalImage) {
          await showsTheSoundPhotoAlone(await session.open('g~original_images/goi~image.htm?0'));
        }
      }, { browser, start: 'exhibit.htm' });
    }
  } finally {
    await browser.close();
    fs.rmSync(scratch, { recursive: true, force: true });
  }
});
