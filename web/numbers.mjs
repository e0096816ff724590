// Reading the page's three numbers as people write them, and the messages for those it
// refuses.

// 1234567 as "1,234,567": counts and ranges are written so throughout.
export const grouped = (value) => value.toLocaleString('en');
export const range_text = (field) => `${grouped(field.min)} to ${grouped(field.max)}`;

// No number needs more characters than this, however it is written, blanks around it
// aside; a longer text is refused. The page writes an accepted number back plainly, in
// its field and in the address, so that neither keeps the blanks or grows without bound.
export const longest_text = 20;

// A sign, then the digits, either all together or in groups of three after the first
// one to three, the groups parted all by commas or all by thin or narrow spaces.
const whole_number = /^([+-]?)([0-9]+|[0-9]{1,3}(?:,[0-9]{3})+|[0-9]{1,3}(?:[\u2009\u202f][0-9]{3})+)$/;

// A character that shows nothing, or moves or hides the text around it: a control
// character, a format character such as U+200F, the right-to-left mark, or another
// that Unicode says a reader never sees. Blanks are no such character.
const control = /\p{Cc}/u;
const invisible = /[\p{Cf}\p{Zl}\p{Zp}\p{Default_Ignorable_Code_Point}]/u;

// The value of the decimal digit `digit`, of any script. Unicode writes the digits of
// each script as a run of ten from 0 to 9, and runs meet only whole, so the digit's
// place in its unbroken stretch of digits gives its value.
function digit_value(digit) {
  let first = digit.codePointAt(0);
  while (/\p{Nd}/u.test(String.fromCodePoint(first - 1))) {
    --first;
  }
  return (digit.codePointAt(0) - first) % 10;
}

// `text` with its full-width forms made ordinary (Unicode NFKC), "１，０００" as "1,000",
// the decimal digits of every script as 0 to 9, "١٢٣" as "123", and the minus sign
// U+2212 as "-". Other characters stay as they are: NFKC would also make digits of
// "²" or "①", which are no way to write a number.
function ordinary(text) {
  return text.replace(/[\uff01-\uff5e]/g, (character) => character.normalize('NFKC'))
    .replace(/\p{Nd}/gu, (digit) => String(digit_value(digit)))
    .replaceAll('\u2212', '-');
}

// What `text` gives for `field`: { value } for a whole number within the field's range,
// else { error } with error 'empty', 'hidden' (it holds the control or invisible
// character { character }), 'form' (not a whole number), 'long' (written as one, but
// longer than any needs) or 'range'. Only optional surrounding blanks, a sign and the
// decimal digits are accepted, in the forms above, so that "1e3", "0x10" and "1.5" are
// refused rather than read as numbers; leading zeros are read, as in "007".
export function parse(text, field) {
  const trimmed = text.trim();
  if (trimmed === '') {
    return { error: 'empty' };
  }
  const hidden = [...trimmed].find((character) => control.test(character) || invisible.test(character));
  if (hidden !== undefined) {
    return { error: 'hidden', character: hidden };
  }
  const plain = ordinary(trimmed);
  const parts = whole_number.exec(plain);
  if (parts === null) {
    return { error: 'form' };
  }
  if (plain.length > longest_text) {
    return { error: 'long' };
  }
  // Adding 0 turns "-0" into 0.
  const value = Number(`${parts[1]}${parts[2].replace(/[^0-9]/g, '')}`) + 0;
  return value >= field.min && value <= field.max ? { value } : { error: 'range' };
}

// What was typed, quoted as the message names it: its first characters when it is
// longer than any number. It stands apart from the message's own direction between
// U+2068 and U+2069, so that no character of it, as U+202E, turns the message round.
function quoted(text) {
  const characters = [...text.trim()];
  const shown = characters.length > longest_text ? `${characters.slice(0, longest_text).join('')}…` : characters.join('');
  return `“\u2068${shown}\u2069”`;
}

// The code point of `character`, as U+200F.
const code_point = (character) => `U+${character.codePointAt(0).toString(16).toUpperCase().padStart(4, '0')}`;

// The message for `text`, which `parse` refused as `refusal`, its { error, character }.
export function message(text, field, { error, character }) {
  const range = `between ${grouped(field.min)} and ${grouped(field.max)}`;
  const name = `The ${field.name} ${error === 'empty' ? '' : quoted(text)}`;
  return {
    empty: () => `Enter the ${field.name}: a whole number ${range}.`,
    hidden: () => `${name} holds the ${control.test(character) ? 'control' : 'invisible'} character ${code_point(character)}, `
      + 'which no number has: type the number again.',
    form: () => `${name} is not a whole number.`,
    long: () => `${name} is too long: no whole number ${range} needs more than ${longest_text} characters.`,
    range: () => `${name} must be ${range}.`,
  }[error]();
}
