'use strict';
// The slide show in the browser, under a controlled clock: the show runs by
// itself and wraps, the pause cell toggles it and its label, and the
// navigation cells step through a paused show; with and without the
// cross-browser blend (without it, today's browsers have no transition
// filters and the slides change plainly).

const fs = require('node:fs');
const path = require('node:path');
const assert = require('node:assert/strict');
const { spawnSync } = require('node:child_process');
const { checkExhibit, run, Skip } = require('./exhibit');
const { openBrowser } = require('./browser');
const { serve } = require('./server');

const PROGRAM_DIR = process.env.GLX_PROGRAM_DIR || path.resolve(__dirname, '../../build/default/program');
const PHOTOS = path.resolve(__dirname, '../../examples/photos');

// A slide show of the example photos' root folder (four images), shown
// 4 tenths of a second with a transition of 2 tenths.
function buildSlideShow(exhibitDir, blend, source = PHOTOS, extra = []) {
  const driver = path.join(PROGRAM_DIR, 'glimmerax-build');
  if (!fs.existsSync(driver)) throw new Skip(`${driver} is not built yet`);
  fs.rmSync(exhibitDir, { recursive: true, force: true });
  fs.mkdirSync(exhibitDir, { recursive: true });
  const settings = ['ExhibitType=5', 'Recurse=false', 'StartPage=index.htm', 'SlideDurationTenths=4',
    'SlideTransitionTenths=2', `SlideCrossBrowserBlend=${blend}`, ...extra];
  const args = ['--source', source, '--exhibit', exhibitDir, ...settings.flatMap((s) => ['--set', s])];
  const result = spawnSync(driver, args, { encoding: 'utf8' });
  if (result.status !== 0) {
    throw new Error(`glimmerax-build failed (status ${result.status}):\n${result.stdout}${result.stderr}`);
  }
  return exhibitDir;
}

const shown = (page) => page.evaluate(() => ImageNdx);
const label = (page) => page.textContent('#GID_BTNPAUSE');
const slideName = (page) => page.evaluate(() => decodeURIComponent(document.getElementById('GID_IMAGE').src));

// Loads the page again under a stopped fake clock, so that every timer the
// show sets runs only when the test moves time on.
async function underClock(page) {
  const start = new Date('2026-03-07T09:00:00Z').getTime();
  await page.clock.install({ time: start });
  await page.clock.pauseAt(start + 1000);
  await page.reload();
  await page.waitForLoadState('load');
}

async function runsAndWraps(page) {
  assert.equal(await shown(page), 0);
  for (const expected of [1, 2, 3, 0, 1]) {
    await page.clock.runFor(599);
    assert.equal(await shown(page), (expected + 3) % 4, 'changed before 600 ms');
    await page.clock.runFor(1);
    assert.equal(await shown(page), expected, 'no change after 600 ms');
  }
}

async function pausesAndSteps(page) {
  assert.equal(await label(page), 'Pause');
  await page.click('#GID_BTNPAUSE');
  assert.equal(await label(page), 'Resume');
  const paused = await shown(page);
  await page.clock.runFor(3000);
  assert.equal(await shown(page), paused, 'a paused show moved on');
  await page.click('#GID_BTNNEXT');
  assert.equal(await shown(page), (paused + 1) % 4);
  await page.click('#GID_BTNLAST');
  assert.equal(await shown(page), 3);
  await page.click('#GID_BTNNEXT');
  assert.equal(await shown(page), 0, 'next from the last wraps to the first');
  await page.click('#GID_BTNPREV');
  assert.equal(await shown(page), 3, 'previous from the first wraps to the last');
  await page.clock.runFor(1000);
  assert.match(await slideName(page), /gip~red barn\.jpg$/i);
  await page.click('#GID_BTNPAUSE');
  assert.equal(await label(page), 'Pause');
  await page.clock.runFor(600);
  assert.equal(await shown(page), 0, 'the resumed show did not go on');
}

run(async () => {
  const browser = await openBrowser();
  try {
    const blended = buildSlideShow('exhibit-slideshow-blend', true);
    await checkExhibit(blended, async (page) => {
      await underClock(page);
      await runsAndWraps(page);
      await pausesAndSteps(page);
    }, { browser });

    // Without the blend the page asks for the old browser's filter, finds
    // none and waits 3 seconds more between slides.
    const plain = buildSlideShow('exhibit-slideshow-plain', false);
    await checkExhibit(plain, async (page) => {
      await underClock(page);
      assert.equal(await shown(page), 0);
      await page.clock.runFor(3399);
      assert.equal(await shown(page), 0);
      await page.clock.runFor(1);
      assert.equal(await shown(page), 1);
      assert.match(await slideName(page), /gip~harbour at dawn\.jpg$/i);
    }, { browser });

    // A folder without images shows nothing and stays quiet, paused or not.
    // Its bar is wider than its empty group, and clipped: the cells are
    // clicked by their events.
    const nothing = fs.mkdtempSync(path.join(require('node:os').tmpdir(), 'glx-empty-'));
    try {
      const empty = buildSlideShow('exhibit-slideshow-empty', true, nothing);
      await checkExhibit(empty, async (page) => {
        await underClock(page);
        await page.clock.runFor(1300);
        await page.dispatchEvent('#GID_BTNPAUSE', 'click');
        await page.dispatchEvent('#GID_BTNNEXT', 'click');
        assert.equal(await label(page), 'Resume');
      }, { browser });
    } finally {
      fs.rmSync(nothing, { recursive: true, force: true });
    }

    // With audio the page holds the old plug-in markup (an EMBED element,
    // which HTML 4.01 lacks, so it is not validated here): it plays the copy
    // in the exhibit root and reaches for nothing outside the exhibit.
    const sound = path.resolve('slideshow-theme.mp3');
    fs.writeFileSync(sound, Buffer.alloc(512));
    const audible = buildSlideShow('exhibit-slideshow-audio', true, PHOTOS, [`SlideAudioFile=${sound}`]);
    const server = await serve(audible);
    const session = await browser.newSession(server.url);
    try {
      const page = await session.open('index.htm');
      await underClock(page);
      assert.equal(await page.evaluate(() => document.getElementById('AudioObj').getAttribute('data')),
        'gau~slideshow-theme.mp3');
      await session.settle();
      assert.deepEqual(session.problems(), []);
      assert.ok(server.requests.some(({ url }) => url === '/gau~slideshow-theme.mp3'), 'the audio was not asked for');
    } finally {
      await session.close();
      await server.close();
    }
  } finally {
    await browser.close();
  }
});
