'use strict';
// Debian's chromium driven by playwright-core, with everything a page does
// wrong collected: uncaught script errors, console errors, dialogs (alert,
// confirm, prompt), answers of 400 or more, failed requests, and any request
// leaving the exhibit's server.

const { chromium } = require('playwright-core');
const { STALL_PREFIX } = require('./server');

// Never a browser of playwright's own: tests run offline.
const CHROMIUM = process.env.GLX_CHROMIUM || '/usr/bin/chromium';
// The background-networking flags keep chromium from calling home, which a
// closed network answers with refused connections and slow starts.
const CHROMIUM_FLAGS = [
  '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
];
// What one browser step may take: room for a machine whose every core is
// busy with other builds.
const TIMEOUT_MS = 30000;

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// One tab group with its own cookies and storage, watching every page it
// opens (popups included). `origin` is the exhibit server's address.
class BrowsingSession {
  constructor(context, origin) {
    this.context = context;
    this.origin = origin;
    this.pageErrors = [];
    this.consoleErrors = [];
    this.dialogs = [];
    this.badResponses = [];
    this.failedRequests = [];
    this.outsideRequests = [];
  }

  static async create(browser, origin) {
    const context = await browser.newContext();
    context.setDefaultTimeout(TIMEOUT_MS);
    const session = new BrowsingSession(context, origin);
    await session.watch();
    return session;
  }

  async watch() {
    const home = new URL(this.origin).origin;
    // An exhibit must be whole on its own; nothing may reach the network.
    await this.context.route((url) => url.origin !== home, (route) => {
      this.outsideRequests.push(route.request().url());
      return route.abort('blockedbyclient');
    });
    this.context.on('page', (page) => {
      page.on('pageerror', (err) => this.pageErrors.push(`${page.url()}: ${err.message}`));
      page.on('console', (msg) => {
        if (msg.type() === 'error') this.consoleErrors.push(`${msg.location().url}: ${msg.text()}`);
      });
      // No exhibit asks the visitor anything: a dialog is a script that
      // should not have run.
      page.on('dialog', (dialog) => {
        this.dialogs.push(`${page.url()}: ${dialog.type()} "${dialog.message()}"`);
        return dialog.dismiss();
      });
    });
    this.context.on('response', (res) => {
      if (res.status() >= 400) this.badResponses.push(`HTTP ${res.status()} ${res.url()}`);
    });
    this.context.on('requestfailed', (req) => {
      const error = req.failure()?.errorText ?? '';
      // Aborted loads are the page moving on (a new image src, a click away);
      // outside requests are already listed.
      if (error === 'net::ERR_ABORTED' || new URL(req.url()).origin !== home) return;
      this.failedRequests.push(`${req.url()}: ${error}`);
    });
  }

  // A new tab showing `relUrl` (relative to the server), loaded.
  async open(relUrl) {
    const page = await this.context.newPage();
    await page.goto(new URL(relUrl, this.origin).href);
    return page;
  }

  // The open tab `page` moved on to `relUrl`, loaded: a tab costs far more
  // to open than to reuse, so a scenario visiting many pages one after the
  // other goes through one tab.
  async show(page, relUrl) {
    await page.goto(new URL(relUrl, this.origin).href);
    return page;
  }

  async click(page, selector) {
    await page.click(selector);
    await page.waitForLoadState('load');
  }

  async text(page, selector) {
    return (await page.textContent(selector)).trim();
  }

  async attr(page, selector, name) {
    return page.getAttribute(selector, name);
  }

  // Opens `relUrl` as the server sends it when asked through its stalling
  // prefix (server.js: the page stops before its last script element), then
  // stops loading and leaves: the page's load and unload handlers fire
  // before its script has been read.
  async leaveWhileLoading(relUrl) {
    const page = await this.context.newPage();
    try {
      await page.goto(new URL(`${STALL_PREFIX}${relUrl}`, this.origin).href, { waitUntil: 'commit' });
      await page.waitForFunction(() => document.body !== null);
      await page.evaluate(() => window.stop());
      await page.goto('about:blank');
    } finally {
      await page.close();
    }
  }

  // The window `action` opens from `page`, loaded.
  async popup(page, action) {
    const [opened] = await Promise.all([page.waitForEvent('popup'), action()]);
    await opened.waitForLoadState('load');
    return opened;
  }

  // The open window called `name` (window.open's second argument, a link's
  // target), waiting for it to appear: reusing a named window opens no popup.
  async windowNamed(name) {
    for (const end = Date.now() + TIMEOUT_MS; Date.now() < end; await sleep(50)) {
      for (const page of this.context.pages()) {
        const pageName = await page.evaluate(() => window.name).catch(() => null);
        if (pageName === name) {
          await page.waitForLoadState('load');
          return page;
        }
      }
    }
    throw new Error(`no window named "${name}"`);
  }

  // Lets every open page finish loading before the problems are read.
  async settle() {
    await Promise.all(this.context.pages().map((page) => page.waitForLoadState('load')));
  }

  problems() {
    return [
      ...this.pageErrors.map((e) => `page error: ${e}`),
      ...this.consoleErrors.map((e) => `console error: ${e}`),
      ...this.dialogs.map((e) => `dialog: ${e}`),
      ...this.badResponses,
      ...this.failedRequests.map((e) => `request failed: ${e}`),
      ...this.outsideRequests.map((url) => `request outside the exhibit: ${url}`),
    ];
  }

  close() {
    return this.context.close();
  }
}

// Launches chromium headless; playwright gives it a fresh, empty profile
// folder (--user-data-dir) and removes it on close.
async function openBrowser() {
  const browser = await chromium.launch({
    executablePath: CHROMIUM, headless: true, args: CHROMIUM_FLAGS,
  });
  return {
    newSession: (origin) => BrowsingSession.create(browser, origin),
    close: () => browser.close(),
  };
}

module.exports = { openBrowser };
