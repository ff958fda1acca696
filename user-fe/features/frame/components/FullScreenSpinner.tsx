import { Spinner } from "@/ui";

export function FullScreenSpinner() {
  return (
    <div className="flex h-full min-h-screen items-center justify-center">
      <Spinner />
    </div>
  );
}
