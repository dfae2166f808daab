'use strict';
// The harness itself: it passes a sound fixture exhibit and catches each
// kind of fault in a faulty one. One browser launch for all of it.

const assert = require('node:assert/strict');
const http = require('node:http');
const path = require('node:path');
const { serve } = require('./server');
const { openBrowser } = require('./browser');
const { checkExhibit, run } = require('./exhibit');

const FIXTURES = path.join(__dirname, 'fixtures');

function get(url, method = 'GET') {
  return new Promise((resolve, reject) => {
    http.request(url, { method }, (res) => {
      res.resume();
      res.on('end', () => resolve({ status: res.statusCode, type: res.headers['content-type'] }));
    }).on('error', reject).end();
  });
}

async function serverAnswers() {
  const server = await serve(path.join(FIXTURES, 'good'));
  try {
    const cases = [
      ['/', 200, 'text/html'],
      ['/detail.htm', 200, 'text/html'],
      ['/style.css', 200, 'text/css'],
      ['/images/red%20dot.gif', 200, 'image/gif'],
      ['/missing.htm', 404],
      ['/..%2Ffaulty%2Findex.htm', 403],
      ['/%E0%A4%A', 400],
    ];
    for (const [rel, status, type] of cases) {
      const res = await get(server.url + rel.slice(1));
      assert.equal(res.status, status, rel);
      if (type) assert.equal(res.type, type, rel);
    }
    assert.equal((await get(server.url, 'POST')).status, 405);
    assert.deepEqual(server.requests.map((r) => r.status), [200, 200, 200, 200, 404, 403, 400, 405]);
  } finally {
    await server.close();
  }
}

async function passesSoundExhibit(browser) {
  await checkExhibit(path.join(FIXTURES, 'good'), async (page, session) => {
    assert.equal(await session.text(page, '.caption'), 'Café – crème');
    assert.equal(await session.attr(page, '#GID_DOT', 'alt'), 'red dot');
    assert.equal(await page.evaluate(() => document.getElementById('GID_DOT').naturalWidth), 1);
    await session.click(page, '#GID_BUTTON');
    await session.click(page, '#GID_BUTTON');
    assert.equal(await session.text(page, '#GID_COUNT'), '2 clicks');
    const popup = await session.popup(page, () => session.click(page, '#GID_DETAIL'));
    assert.equal(popup, await session.windowNamed('detail'));
    assert.equal(await session.text(popup, '#GID_NAME'), 'detail page');
  }, { browser });
}

async function catchesEveryFault(browser) {
  const err = await checkExhibit(path.join(FIXTURES, 'faulty'), async (page, session) => {
    await session.leaveWhileLoading('leaving.htm');
    await session.open('dialog.htm');
  }, { browser })
    .then(() => assert.fail('the faulty exhibit passed'), (e) => e);
  const expected = [
    /invalid\.htm:7:40: required attribute "ALT" not specified/,
    /invalid\.htm:8:24: NET-enabling start-tag/,
    /broken\.css:3:3: Unknown property `colour`/,
    /page error: .*index\.htm: .*null/,
    /page error: .*leaving\.htm: PageUnloaded is not defined/,
    /dialog: .*dialog\.htm: alert "hello"/,
    /HTTP 404 http:\/\/127\.0\.0\.1:\d+\/missing\.gif/,
    /request outside the exhibit: http:\/\/192\.0\.2\.1\/outside\.gif/,
  ];
  for (const pattern of expected) assert.match(err.message, pattern);
  // A failing scenario is reported with the exhibit's own problems.
  const failed = await checkExhibit(path.join(FIXTURES, 'good'), async () => assert.fail('scenario says no'),
    { browser }).then(() => null, (e) => e);
  assert.match(failed?.message ?? '', /scenario failed: .*scenario says no/);
}

run(async () => {
  await serverAnswers();
  const browser = await openBrowser();
  try {
    await passesSoundExhibit(browser);
    await catchesEveryFault(browser);
  } finally {
    await browser.close();
  }
});
