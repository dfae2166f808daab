'use strict';
// Offline validation of an exhibit's files: pages against the HTML 4.01
// Transitional DTD with onsgmls, style sheets with csstree-validator.
// Both return a list of problems, "relative/path:line:column: message",
// empty when everything is valid.

const fs = require('node:fs');
const path = require('node:path');
const { spawnSync } = require('node:child_process');
const { validate: validateCss } = require('csstree-validator');

// Debian's w3c-sgml-lib: the SGML declaration and DTDs the W3C validator
// uses, found by public identifier, so nothing is fetched from w3.org.
const SGML_CATALOG = '/usr/share/xml/w3c-sgml-lib/schema/dtd/sgml.soc';

// Besides the DTD's errors, two kinds of warning are faults in a generated
// page: references to characters outside the document character set
// (&#150; and its like, from a Windows code page), and minimised tags
// (<p<b>, </p, <br/>) that SGML reads otherwise than browsers do.
const ONSGMLS_ARGS = ['-s', '-c', SGML_CATALOG, '-wnon-sgml-char-ref', '-wmin-tag'];

const TRANSITIONAL_DOCTYPE =
  /^(?:\uFEFF)?\s*<!DOCTYPE\s+HTML\s+PUBLIC\s+"-\/\/W3C\/\/DTD HTML 4\.01 Transitional\/\/EN"/i;

function filesUnder(dir, extensions) {
  const found = [];
  const walk = (sub) => {
    for (const entry of fs.readdirSync(path.join(dir, sub), { withFileTypes: true })) {
      const rel = path.join(sub, entry.name);
      if (entry.isDirectory()) walk(rel);
      else if (extensions.includes(path.extname(entry.name).toLowerCase())) found.push(rel);
    }
  };
  walk('');
  return found.sort();
}

// onsgmls reports "onsgmls:file:line:col:T: message"; T is I for notes,
// W/E/Q/X for warnings and errors. Untyped lines ("start tag was here")
// belong to the message before them.
function onsgmlsProblems(stderr) {
  const problems = [];
  for (const line of stderr.split('\n')) {
    const m = /^onsgmls:(.*?:\d+:\d+):(?:([A-Z]):)?\s*(.*)$/.exec(line);
    if (!m) continue;
    if (m[2] && m[2] !== 'I') problems.push(`${m[1]}: ${m[3]}`);
    else if (!m[2] && problems.length) problems[problems.length - 1] += ` (${m[1]}: ${m[3]})`;
  }
  return problems;
}

function validatePage(dir, rel) {
  const text = fs.readFileSync(path.join(dir, rel), 'utf8');
  if (!TRANSITIONAL_DOCTYPE.test(text)) {
    return [`${rel}:1:1: does not declare HTML 4.01 Transitional`];
  }
  // The pages say charset=utf-8 in a META element, which onsgmls does not read.
  const run = spawnSync('onsgmls', [...ONSGMLS_ARGS, rel], {
    cwd: dir,
    encoding: 'utf8',
    env: { ...process.env, SP_CHARSET_FIXED: 'YES', SP_ENCODING: 'utf-8' },
  });
  if (run.error) throw new Error(`cannot run onsgmls: ${run.error.message}`);
  const problems = onsgmlsProblems(run.stderr);
  if (run.status !== 0 && problems.length === 0) {
    problems.push(`${rel}: onsgmls failed (status ${run.status}): ${run.stderr.trim()}`);
  }
  return problems;
}

function validatePages(dir) {
  const pages = filesUnder(dir, ['.htm', '.html']);
  if (pages.length === 0) return [`${dir}: no pages`];
  return pages.flatMap((rel) => validatePage(dir, rel));
}

function validateStyles(dir) {
  return filesUnder(dir, ['.css']).flatMap((rel) => {
    const css = fs.readFileSync(path.join(dir, rel), 'utf8');
    return validateCss(css, rel).map((e) => `${rel}:${e.line}:${e.column}: ${e.message}`);
  });
}

module.exports = { validatePages, validateStyles };
