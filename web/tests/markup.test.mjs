// The built page's markup, checked by html-validate with its recommended rules.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { HtmlValidate } from 'html-validate';

test('html-validate finds nothing in the page', async () => {
  const validator = new HtmlValidate({ extends: ['html-validate:recommended'] });
  const report = await validator.validateFile(process.env.EXPLORER_PAGE);
  const found = report.results.flatMap(({ messages }) =>
    messages.map(({ ruleId, line, column, message }) => `${line}:${column} ${ruleId}: ${message}`));
  assert.deepEqual(found, []);
});
