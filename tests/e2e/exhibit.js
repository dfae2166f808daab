'use strict';
// The entry point of every exhibit check: build a fixture exhibit, validate
// it, serve it and run a kind's scenario in the browser. See README.md.

const fs = require('node:fs');
const path = require('node:path');
const { spawnSync } = require('node:child_process');
const { validatePages, validateStyles } = require('./validation');
const { serve } = require('./server');
const { openBrowser } = require('./browser');

// CTest reports a test ending with this status as skipped (SKIP_RETURN_CODE).
const SKIP_STATUS = 77;

class Skip extends Error {}

const PROGRAM_DIR = process.env.GLX_PROGRAM_DIR ||
  path.resolve(__dirname, '../../build/default/program');

// Builds the exhibit of the project in `sourceDir` into `exhibitDir` with the
// program's build driver, with the project properties `settings` gives
// ({ ExhibitType: 1 } becomes --set ExhibitType=1), from the project file
// `project` when one is given. Skips the test while the driver is not built
// yet.
function buildExhibit(sourceDir, exhibitDir, settings = {}, options = {}) {
  return buildExhibitLogged(sourceDir, exhibitDir, settings, options).dir;
}

// buildExhibit, giving { dir, output }: the exhibit folder and what the
// driver printed (progress lines and warnings).
function buildExhibitLogged(sourceDir, exhibitDir, settings = {}, { project } = {}) {
  const driver = path.join(PROGRAM_DIR, 'glimmerax-build');
  if (!fs.existsSync(driver)) throw new Skip(`${driver} is not built yet`);
  // The build needs an existing exhibit folder; an empty one, so that
  // nothing of an earlier run is checked.
  fs.rmSync(exhibitDir, { recursive: true, force: true });
  fs.mkdirSync(exhibitDir, { recursive: true });
  const sets = Object.entries(settings).flatMap(([name, value]) => ['--set', `${name}=${value}`]);
  const from = project ? ['--project', project] : [];
  const run = spawnSync(driver, [...from, '--source', sourceDir, '--exhibit', exhibitDir, ...sets],
    { encoding: 'utf8' });
  if (run.status !== 0) {
    throw new Error(`glimmerax-build failed (status ${run.status}):\n${run.stdout}${run.stderr}`);
  }
  return { dir: exhibitDir, output: run.stdout };
}

// The one browser of this test program, launched by the first check that
// brings none of its own and closed when run's body ends: a launch costs
// more than most checks.
let programBrowser = null;

function sharedBrowser() {
  programBrowser ??= openBrowser();
  return programBrowser;
}

async function closeSharedBrowser() {
  if (!programBrowser) return;
  const browser = programBrowser;
  programBrowser = null;
  await (await browser).close();
}

// Validates every page and style sheet under `dir`, serves `dir` from
// 127.0.0.1, opens `start` and runs `scenario(page, session)` (session: a
// BrowsingSession with click/text/attr/popup/windowNamed). Throws one error
// listing every problem: invalid markup or CSS, page and console errors,
// answers of 400 or more, failed or outside requests, the scenario's failure.
// Each check has a browsing session of its own in the program's one browser,
// or in `browser` (from openBrowser) when one is given.
async function checkExhibit(dir, scenario = async () => {}, { start = 'index.htm', browser } = {}) {
  const problems = [...validatePages(dir), ...validateStyles(dir)];
  const server = await serve(dir);
  const session = await (browser || await sharedBrowser()).newSession(server.url);
  try {
    try {
      await scenario(await session.open(start), session);
      await session.settle();
    } catch (err) {
      problems.push(`scenario failed: ${err.stack || err}`);
    }
    problems.push(...session.problems());
    // The server also sees what no page reports, such as the favicon.
    const seen = new Set(session.badResponses);
    for (const { status, url } of server.requests) {
      const line = `HTTP ${status} ${new URL(url, server.url).href}`;
      if (status >= 400 && !seen.has(line)) problems.push(line);
    }
  } finally {
    await session.close();
    await server.close();
  }
  if (problems.length > 0) {
    throw new Error(`${dir}: ${problems.length} problem(s)\n  ${problems.join('\n  ')}`);
  }
}

// Runs a test script's body: status 0 when it passes, 1 with the error when
// it fails, SKIP_STATUS when it throws a Skip.
function run(body) {
  body().finally(closeSharedBrowser).then(
    () => console.log('ok'),
    (err) => {
      if (err instanceof Skip) {
        console.log(`skipped: ${err.message}`);
        process.exitCode = SKIP_STATUS;
      } else {
        console.error(err.stack || err);
        process.exitCode = 1;
      }
    });
}

module.exports = { buildExhibit, buildExhibitLogged, checkExhibit, run, Skip };
