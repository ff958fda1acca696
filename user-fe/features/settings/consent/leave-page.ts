// The one place the consent page hands the browser to another site.
export function leavePageFor(url: string): void {
  window.location.assign(url);
}
