// Takes the page's pictures for docs/: web-desktop.png (1280 x 800) and web-phone.png (390 x 844),
// with a letter in the text box and the note sealed from it. The note is sealed with a fixed salt
// and nonce, so the pictures change only when the page does.
//
//   node web/tools/screenshots.mjs   (after scripts/web)
import { join } from 'node:path';
import { ROOT, launchChromium, openPage, seal, utf8 } from '../test/support.mjs';

const LETTER = [
  'Dear Ann,',
  '',
  'the parcel left today with the morning train.',
  'The key is under the third flower pot, and',
  'the gate code is the year we met.',
  '',
  'See you on Sunday,',
  'Bob',
].join('\n');

const fixed = (count, seed) => new Uint8Array(count).map((_, i) => (i * 97 + seed * 31 + 11) & 0xff);
let draws = 0;
const note = await seal.sealNote(utf8(LETTER.replace(/\n/g, '\r\n')), utf8('Ann and Bob'), 600000, 'aes-256-gcm', {
  random: (count) => fixed(count, ++draws),
});

const browser = await launchChromium();
try {
  for (const [name, viewport] of [
    ['web-desktop.png', { width: 1280, height: 800 }],
    ['web-phone.png', { width: 390, height: 844 }],
  ]) {
    const { page } = await openPage(browser.context, viewport);
    await page.fill('#text', LETTER);
    await page.fill('#note', note);
    await page.evaluate(() => {
      document.activeElement?.blur();
      for (const box of document.querySelectorAll('textarea')) box.scrollTop = box.scrollLeft = 0;
      window.scrollTo(0, 0);
    });
    await page.screenshot({ path: join(ROOT, 'docs', name) });
    await page.close();
    console.log(join('docs', name));
  }
  const foreign = browser.foreignRequests();
  if (foreign.length) throw new Error(`the page made requests: ${foreign.join(' ')}`);
} finally {
  await browser.close();
}
